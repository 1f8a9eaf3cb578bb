#pragma once
// One font file: its bytes, a HarfBuzz font for shaping and a FreeType face for rasterising.
// Shaping is done in font units without hinting, so a layout scales linearly to any pixel size;
// only the glyph bitmaps depend on the size they are drawn at.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct hb_font_t;
struct hb_face_t;
struct hb_feature_t;

namespace engine {

/// A rasterised glyph: 8-bit coverage, placed relative to the pen position on the baseline
/// (left: pixels right of the pen; top: pixels above the baseline, as FreeType gives them).
struct GlyphBitmap {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // width * height, rows top to bottom
};

class FontFace {
  public:
    /// Opens a font from its bytes; `name` is for log lines. Returns null, with a log line, if
    /// the bytes are not a font FreeType and HarfBuzz can read.
    static std::unique_ptr<FontFace> fromBytes(FT_LibraryRec_* library,
                                               std::vector<std::uint8_t> bytes, std::string name);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    /// Where the font came from (its path), for log lines.
    const std::string& name() const { return name_; }
    /// The family name the font file gives itself, e.g. "Amiri".
    const std::string& familyName() const { return familyName_; }
    /// Unique for the life of the process, unlike the face's address, so caches keyed by it
    /// never mistake a new face for one that was freed.
    std::uint64_t id() const { return id_; }
    hb_font_t* hbFont() const { return hbFont_; }
    /// Units per em: shaped positions divided by this and multiplied by the size give pixels.
    int unitsPerEm() const { return upem_; }
    /// How much larger than the text's size the face is set. A face that draws its letters
    /// small within the em (to leave room for stacked marks) is scaled up to look as large as
    /// the others at the same size; 1 for most.
    double scale() const { return scale_; }
    void setScale(double scale) { scale_ = scale > 0 ? scale : 1.0; }
    /// Local units per font unit for text of this size.
    double unitsToLocal(double size) const { return size * scale_ / upem_; }
    /// Vertical extents in font units (descender is positive, below the baseline): the line box
    /// text in this face is laid out in.
    double ascender() const { return ascender_; }
    double descender() const { return descender_; }
    int lineGap() const { return lineGap_; }
    /// Sets the line box in ems of the text's size, in place of the font's own.
    void setLineBox(double ascentEm, double descentEm);
    /// OpenType features the face's text is shaped with, as HarfBuzz writes them, separated
    /// by commas ("cv78=2"); a feature HarfBuzz cannot read is left out with a log line.
    void setFeatures(const std::string& list);
    /// The features set, `count` of them (null when none).
    const hb_feature_t* features(unsigned& count) const;
    /// The font file's own extents, whatever line box is set.
    double fontAscender() const { return fontAscender_; }
    double fontDescender() const { return fontDescender_; }

    /// Whether the font has a glyph of its own for this character.
    bool hasCodepoint(char32_t c) const;
    /// The glyph's name in the font ("uni064E", "uni0628.init"), or "gidN" when it has none.
    std::string glyphName(std::uint32_t glyph) const;

    /// Rasterises a glyph for text of a pixel size per axis (drawn at the face's scale of it),
    /// with the pen `phaseX` pixels (0..1) right of a whole pixel. An empty bitmap for glyphs
    /// without ink (spaces) or on failure.
    GlyphBitmap rasterize(std::uint32_t glyph, double pixelsX, double pixelsY, double phaseX);

  private:
    FontFace() = default;

    std::string name_;
    std::string familyName_;
    std::uint64_t id_ = 0;
    std::vector<std::uint8_t> bytes_;  // FreeType and HarfBuzz read from here
    FT_FaceRec_* ftFace_ = nullptr;
    hb_face_t* hbFace_ = nullptr;
    hb_font_t* hbFont_ = nullptr;
    int upem_ = 1000;
    double scale_ = 1.0;
    struct Features;
    std::unique_ptr<Features> features_;
    double ascender_ = 0;
    double descender_ = 0;
    double fontAscender_ = 0;
    double fontDescender_ = 0;
    int lineGap_ = 0;
    long sizeX_ = -1;  // the char size last set on the FreeType face, 26.6
    long sizeY_ = -1;
};

}  // namespace engine
