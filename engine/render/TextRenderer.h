#pragma once
// Draws laid-out text into a canvas, and keeps each text field's layout until its text, format
// or box changes. Glyphs are rasterised at the size they appear on the device (the canvas's
// transform scales them), so text stays sharp in a scaled window.

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/display/TextField.h"
#include "engine/render/Canvas.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextShaper.h"

namespace engine {

class TextRenderer {
  public:
    explicit TextRenderer(std::shared_ptr<FontLibrary> fonts);

    /// A renderer with the standard families, taken from `contentFolder`/fonts first and then
    /// from the system font folders.
    static std::shared_ptr<TextRenderer> withStandardFonts(const std::string& contentFolder);

    /// Makes every text field's textWidth / textHeight come from this renderer's layout. The
    /// measurer keeps the renderer alive.
    static void installMeasurer(std::shared_ptr<TextRenderer> renderer);

    FontLibrary& fonts() { return *fonts_; }
    TextShaper& shaper() { return shaper_; }
    GlyphAtlas& atlas() { return atlas_; }

    /// The field's layout: the one kept in its cache slot when nothing changed since, otherwise
    /// one kept for a field of the same text, format and box width, or else a fresh one (which
    /// is then kept). Wraps at the box width when the format wraps. The
    /// reference holds until the field is laid out again.
    const TextLayout& layoutFor(const TextField& field);
    /// How many layouts layoutFor() has made (not served from a cache).
    std::uint64_t layoutsMade() const { return layoutsMade_; }

    /// Draws a layout in the canvas's current local coordinates, its box's top-left corner at
    /// `origin`; glyphs of marks take `markColor` when it is non-zero.
    void draw(Canvas& canvas, const TextLayout& layout, Rgba color, Rgba markColor,
              Point origin = {});
    /// Draws a field's text in its box (at the local origin), with the canvas's current
    /// transform, clip and alpha.
    void drawField(Canvas& canvas, const TextField& field);
    /// Draws a field with `toCanvas` mapping its local units to canvas pixels and its colours
    /// faded by `alpha` (both the field's own on the canvas, not applied inside the canvas's
    /// current transform and alpha), within the canvas's clip. The canvas's state is as before
    /// afterwards.
    void drawField(Canvas& canvas, const TextField& field, const Transform& toCanvas, double alpha);
    /// A glyph's bitmap placed on the device.
    struct GlyphBlit {
        const GlyphBitmap* bitmap;
        int x, y;
        bool mark;  // in the mark colour
    };
    /// Appends the glyphs of a field drawn with `toDevice` that may show within `clip` to `out`,
    /// rasterising those not kept yet. They stay valid until trimGlyphs().
    void placeField(const TextField& field, const Transform& toDevice, const Rect& clip,
                    std::vector<GlyphBlit>& out);
    /// Lets the glyph cache start afresh if it has grown past its budget.
    void trimGlyphs();
    /// Blends placed glyphs in their colours with the canvas's clip and alpha, as drawField()
    /// does; touches nothing but the canvas and `scratch`, so threads with canvases of their own
    /// may draw at once.
    static void drawGlyphs(Canvas& canvas, const GlyphBlit* glyphs, std::size_t count, Rgba color,
                           Rgba markColor, std::vector<std::uint8_t>& scratch);

  private:
    /// Fills blits_ with the layout's glyphs as they fall on the device near `clip`; false when
    /// none shows.
    bool placeGlyphs(const TextLayout& layout, const Transform& toDevice, const Rect& clip,
                     Rgba markColor, Point origin);

    std::shared_ptr<FontLibrary> fonts_;
    TextShaper shaper_;
    GlyphAtlas atlas_;
    std::uint64_t id_;  // tells this renderer's cached layouts from another's
    std::uint64_t layoutsMade_ = 0;
    // Layouts by everything they depend on (text, format, box width), for the fonts of
    // sharedGeneration_.
    std::unordered_map<std::string, std::shared_ptr<const TextLayout>> shared_;
    std::uint64_t sharedGeneration_ = 0;
    std::vector<GlyphBlit> blits_;    // scratch, kept to save allocations
    std::vector<std::uint8_t> mask_;  // scratch for faded text
};

/// Gives text fields their textWidth / textHeight from real layout. Installed by
/// TextRenderer::installMeasurer; it keeps the renderer alive.
class ShapingMeasurer final : public TextMeasurer {
  public:
    explicit ShapingMeasurer(std::shared_ptr<TextRenderer> renderer)
        : renderer_(std::move(renderer)) {}
    void measure(const TextField& field, double& width, double& height) override;

  private:
    std::shared_ptr<TextRenderer> renderer_;
};

}  // namespace engine
