/*
 * Measures the rectangle that a laid-out text's drawn pixels cover. The constructor loads fonts
 * into a library that the shaper is built on; `ink` looks a request up by its text, format and
 * width and passes a miss to `measure`, which shapes the text and unites the bitmaps of its
 * glyphs. When no glyph gives pixels, a guess from the font size is returned instead.
 */
#include "tools/content_build/TextInk.h"

#include <algorithm>
#include <limits>

#include "engine/text/FontLibrary.h"
#include "engine/text/TextShaper.h"

namespace contentbuild {

// The shaper is built from `*fonts_`, so `fonts_` must stay declared before `shaper_`.
TextInk::TextInk()
    : fonts_(std::make_unique<engine::FontLibrary>()),
      shaper_(std::make_unique<engine::TextShaper>(*fonts_)) {
    faces_ = fonts_->loadStandardFonts(engine::FontLibrary::systemFontFolders());
}

TextInk::~TextInk() = default;

InkBox TextInk::ink(const std::string& text, const engine::TextFormat& format, double boxWidth) {
    const std::string key =
        format.font + "|" + std::to_string(format.size) + "|" + std::to_string(boxWidth) + "|" +
        std::to_string(static_cast<int>(format.align)) + "|" + (format.bold ? "b|" : "|") +
        std::to_string(format.lineSpacing) + (format.markColor != 0 ? "|m|" : "||") + text;
    if (auto it = measured_.find(key); it != measured_.end()) {
        return it->second;
    }
    return measured_[key] = measure(text, format, boxWidth);
}

InkBox TextInk::measure(const std::string& text, const engine::TextFormat& format,
                        double boxWidth) {
    const engine::TextLayout layout = shaper_->layout(text, format, boxWidth);
    constexpr double inf = std::numeric_limits<double>::infinity();
    InkBox box{inf, inf, -inf, -inf};
    for (const engine::PlacedGlyph& g : layout.glyphs) {
        if (g.face == nullptr) {
            continue;
        }
        const engine::GlyphBitmap bm = g.face->rasterize(g.glyph, format.size, format.size, 0);
        if (bm.width == 0 || bm.height == 0) {
            continue;
        }
        box.left = std::min(box.left, g.x + bm.left);
        box.right = std::max(box.right, g.x + bm.left + bm.width);
        box.top = std::min(box.top, g.y - bm.top);
        box.bottom = std::max(box.bottom, g.y - bm.top + bm.height);
    }
    if (box.left == inf) {
        // No ink measured (no fonts): a guess that errs on the large side.
        const double w = std::min(boxWidth > 0 ? boxWidth : inf,
                                  0.6 * format.size * static_cast<double>(text.size()) / 2);
        // Size 20, ten bytes of text and a box of 200 give w = min(200, 0.6 * 20 * 10 / 2) = 60
        // and left = 70, so the ink is taken to run from 70 to 130. Halving the byte count suits
        // Arabic letters, which take two bytes in UTF-8.
        const double left = boxWidth > 0 ? (boxWidth - w) / 2 : 0;
        return {left, 0.2 * format.size, left + w, 1.6 * format.size};
    }
    return box;
}

}  // namespace contentbuild
