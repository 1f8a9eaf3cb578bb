#pragma once
// Lays out text: paragraphs split at line breaks, each itemized into runs (direction, script,
// font; see TextRuns.h), each run shaped by HarfBuzz with its own script and direction, lines
// wrapped at spaces, each line's runs put in visual order, lines aligned in the box.
//
// Runs are shaped with the whole paragraph as context, so Arabic letters join across a change
// of font. Clusters are kept per character, so every glyph names the source character it came
// from and a mark can be coloured on its own; in a text that colours its marks, the madda of
// آ is shaped as a mark of its own too.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/display/TextField.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextRuns.h"

struct hb_buffer_t;

namespace engine {

class TextShaper {
  public:
    explicit TextShaper(FontLibrary& fonts);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    /// Lays out UTF-8 text in a format. Lines wrap at `boxWidth` when the format asks for
    /// wrapping (a word wider than the box keeps a line to itself); alignment places lines
    /// within `boxWidth`, or within the widest line when it is zero or less.
    TextLayout layout(const std::string& utf8, const TextFormat& format, double boxWidth);

    FontLibrary& fonts() { return fonts_; }

  private:
    /// A glyph as shaped, before lines are made.
    struct Shaped {
        FontFace* face;
        std::uint32_t gid;
        std::uint32_t cluster;   // index in the paragraph
        double advance, dx, dy;  // local units
        bool mark;               // drawn in the mark colour
    };
    /// The fallback chains for a format, kept while the format's font and the fonts stay.
    const FontChains& chainsFor(const TextFormat& format);
    /// `marksApart`: the text colours its marks, so the madda of an آ is shaped as a mark of
    /// its own, which the face would otherwise draw as part of the letter.
    void shapeRun(std::u32string_view para, const TextRun& run, double size, bool urdu,
                  bool marksApart);
    void layoutParagraph(std::u32string_view para, std::uint32_t offset, const TextFormat& format,
                         double wrapWidth, TextLayout& out);

    FontLibrary& fonts_;
    hb_buffer_t* buffer_ = nullptr;
    ParagraphItemizer itemizer_;
    // The chains of the last format, and what they were made for.
    FontChains chains_;
    std::string chainFont_;
    bool chainBold_ = false;
    std::uint64_t chainGeneration_ = 0;
    bool urdu_ = false;
    // Working buffers, kept to save allocations from one layout to the next.
    std::vector<Shaped> glyphs_;
    std::vector<std::pair<std::size_t, std::size_t>> runGlyphs_;
    std::vector<double> advance_;
    std::vector<char32_t> missing_;
};

}  // namespace engine
