#pragma once
// What the text tests share: the standard fonts, loaded once, and a clear skip when the package
// that ships a family is not installed (scripts/setup.sh installs them all).

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/display/Geometry.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/GlyphAtlas.h"
#include "engine/text/TextLayout.h"
#include "engine/text/TextShaper.h"

namespace lumivara_test {

inline std::shared_ptr<engine::FontLibrary> standardFonts() {
    static const std::shared_ptr<engine::FontLibrary> fonts = [] {
        auto f = std::make_shared<engine::FontLibrary>();
        f->loadStandardFonts(engine::FontLibrary::systemFontFolders());
        return f;
    }();
    return fonts;
}

/// The Debian package that installs a standard family.
inline const char* fontPackage(const std::string& family) {
    const std::string key = engine::FontLibrary::familyKey(family);
    if (key == "naskh") {
        return "fonts-hosny-amiri";
    }
    if (key == "quran") {
        return "fonts-sil-scheherazade";
    }
    if (key == "nastaliq") {
        return "fonts-noto-core";
    }
    return "fonts-dejavu-core";
}

/// A layout of `text` in a family at a size, on one line unless `wrapWidth` is given.
inline engine::TextLayout layoutText(const std::string& text, const std::string& family,
                                     double size = 40, double wrapWidth = 0) {
    static engine::TextShaper shaper(*standardFonts());
    engine::TextFormat format;
    format.font = family;
    format.size = size;
    format.wordWrap = wrapWidth > 0;
    return shaper.layout(text, format, wrapWidth);
}

/// The box of a glyph's ink in layout units (the layout drawn at scale 1); empty for a glyph
/// without ink.
inline engine::Rect inkBox(const engine::PlacedGlyph& g, double size) {
    static engine::GlyphAtlas atlas;
    const engine::GlyphBitmap& bm = atlas.get(*g.face, g.glyph, size, size, 0);
    return {g.x + bm.left, g.y - bm.top, static_cast<double>(bm.width),
            static_cast<double>(bm.height)};
}

/// The glyph's name in its font, for messages.
inline std::string glyphName(const engine::PlacedGlyph& g) {
    return g.face != nullptr ? g.face->glyphName(g.glyph) : "(no face)";
}

}  // namespace lumivara_test

/// Skips the test, saying which package is missing, when a standard family has no font.
#define SKIP_WITHOUT_FAMILY(family)                                                      \
    do {                                                                                 \
        if (!lumivara_test::standardFonts()->hasFamily(family)) {                        \
            GTEST_SKIP() << "no font for family '" << (family) << "': install package "  \
                         << lumivara_test::fontPackage(family) << " (scripts/setup.sh)"; \
        }                                                                                \
    } while (false)
