// No character an installed font has may show as a box: each cluster takes the first font of
// its family's fallback chain that has all of it, runs split where the font changes, and a mark
// goes with its letter.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/TextRenderer.h"
#include "tests/engine/text/TextTestSupport.h"

namespace engine {
namespace {

using lumivara_test::glyphName;
using lumivara_test::layoutText;

// Arabic with marks, Urdu letters, Latin, three kinds of digits, Greek, Cyrillic, punctuation
// and symbols: no single installed font has all of them.
const char* const kMixed = "سبق 12: Alif — بَچّے ٹ ڈ ڑ ے ۱۲۳ ١٢٣ ΑΩ Жж « » ✓ → ، ؟ ﷺ";

class MixedScripts : public ::testing::TestWithParam<const char*> {};

TEST_P(MixedScripts, NoGlyphIsTheBox) {
    SKIP_WITHOUT_FAMILY(GetParam());
    SKIP_WITHOUT_FAMILY("sans");
    const TextLayout layout = layoutText(kMixed, GetParam());
    ASSERT_FALSE(layout.glyphs.empty());
    for (const PlacedGlyph& g : layout.glyphs) {
        EXPECT_NE(g.glyph, 0u) << "U+" << std::hex << static_cast<unsigned>(layout.text[g.cluster])
                               << " drawn as the box of " << g.face->familyName();
        EXPECT_TRUE(g.face->hasCodepoint(layout.text[g.cluster]) || layout.text[g.cluster] == U' ')
            << glyphName(g) << " from a font without U+" << std::hex
            << static_cast<unsigned>(layout.text[g.cluster]);
    }
}

INSTANTIATE_TEST_SUITE_P(Families, MixedScripts,
                         ::testing::Values("naskh", "quran", "nastaliq", "sans"));

/// The family name of the font that drew source character `index`.
std::string fontOf(const TextLayout& layout, std::uint32_t index) {
    for (const PlacedGlyph& g : layout.glyphs) {
        if (g.cluster == index) {
            return g.face->familyName();
        }
    }
    return "(no glyph)";
}

TEST(FontFallback, EachScriptFromTheFirstFontThatHasIt) {
    SKIP_WITHOUT_FAMILY("nastaliq");
    SKIP_WITHOUT_FAMILY("sans");
    SKIP_WITHOUT_FAMILY("naskh");
    const TextLayout layout = layoutText("سبق Alif ΩЖ", "nastaliq");
    EXPECT_EQ(fontOf(layout, 0), "Noto Nastaliq Urdu");  // the family's own font first
    EXPECT_EQ(fontOf(layout, 4), "DejaVu Sans");  // Latin goes to the sans font, not to Amiri
    EXPECT_EQ(fontOf(layout, 9), "DejaVu Sans");
    // An Arabic letter Nastaliq lacks (noon with three dots, U+06BD) goes to the Naskh font,
    // though DejaVu Sans has it too.
    const TextLayout rare = layoutText("ب ڽ", "nastaliq");
    EXPECT_EQ(fontOf(rare, 2), "Amiri");
}

TEST(FontFallback, MarkTheFontLacksMovesItsWholeCluster) {
    SKIP_WITHOUT_FAMILY("nastaliq");
    SKIP_WITHOUT_FAMILY("naskh");
    // Noto Nastaliq Urdu has no U+06D6 (a Quranic pause sign): the letter under it is drawn by
    // Amiri with the sign, so the sign is placed by the font of its letter; the letters around
    // stay Nastaliq.
    const TextLayout layout = layoutText("ببۖب", "nastaliq");
    EXPECT_EQ(fontOf(layout, 0), "Noto Nastaliq Urdu");
    EXPECT_EQ(fontOf(layout, 1), "Amiri");
    EXPECT_EQ(fontOf(layout, 2), "Amiri");
    EXPECT_EQ(fontOf(layout, 3), "Noto Nastaliq Urdu");
    for (const PlacedGlyph& g : layout.glyphs) {
        EXPECT_NE(g.glyph, 0u);
    }
}

TEST(FontFallback, LettersJoinAcrossAChangeOfFont) {
    SKIP_WITHOUT_FAMILY("nastaliq");
    SKIP_WITHOUT_FAMILY("naskh");
    // The middle beh is Amiri's (for its mark) and still joins on both sides.
    const TextLayout layout = layoutText("ببۖب", "nastaliq");
    for (const PlacedGlyph& g : layout.glyphs) {
        if (g.cluster == 1 && g.face->familyName() == "Amiri") {
            EXPECT_EQ(glyphName(g).rfind("uni0628.medi", 0), 0u) << glyphName(g);
        }
    }
}

}  // namespace
}  // namespace engine
