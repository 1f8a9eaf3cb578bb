#pragma once
// Lays out text: bidirectional analysis (FriBidi) for paragraph direction and runs, a font per
// character from the family's fallback chain, shaping of each run (HarfBuzz) with its own
// script and direction, line wrapping at spaces, reordering of each line's runs into visual
// order, and alignment.
//
// Runs are shaped with the whole paragraph as context, so Arabic letters join across a change
// of font, and with one cluster per character, so every mark keeps its own source character and
// can be coloured on its own.

#include <memory>
#include <string>
#include <vector>

#include "engine/display/TextField.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"

struct hb_buffer_t;

namespace engine {

class TextShaper {
  public:
    explicit TextShaper(FontLibrary& fonts);
    ~TextShaper();
    TextShaper(const TextShaper&) = delete;
    TextShaper& operator=(const TextShaper&) = delete;

    /// Lays out UTF-8 text in a format. Lines wrap at `boxWidth` when the format asks for
    /// wrapping; alignment places lines within `boxWidth` (or within the widest line when it is
    /// zero or less).
    TextLayout layout(const std::string& utf8, const TextFormat& format, double boxWidth);

    FontLibrary& fonts() { return fonts_; }

  private:
    struct Shaped;
    void layoutParagraph(const std::u32string& para, std::uint32_t offset,
                         const std::vector<FontFace*>& chain, const TextFormat& format,
                         double wrapWidth, TextLayout& out);

    FontLibrary& fonts_;
    hb_buffer_t* buffer_ = nullptr;
};

}  // namespace engine
