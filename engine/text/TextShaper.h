#pragma once
// Lays out text: paragraphs split at line breaks, each itemized into runs (direction, script,
// font; see TextRuns.h), each run shaped by HarfBuzz with its own script and direction, lines
// wrapped at spaces, each line's runs put in visual order, lines aligned in the box.
//
// Runs are shaped with the whole paragraph as context, so Arabic letters join across a change
// of font. Clusters are kept per character, so every glyph names the source character it came
// from and a mark can be coloured on its own.

#include <memory>
#include <string>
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
    };
    void shapeRun(const std::u32string& para, const TextRun& run, const TextFormat& format,
                  std::vector<Shaped>& out);
    void layoutParagraph(const std::u32string& para, std::uint32_t offset, const FontChains& chains,
                         const TextFormat& format, double wrapWidth, TextLayout& out);

    FontLibrary& fonts_;
    hb_buffer_t* buffer_ = nullptr;
};

}  // namespace engine
