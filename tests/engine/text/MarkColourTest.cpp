// Marks in their own colour: a glyph is a mark glyph exactly when the source character it came
// from is a mark, whatever the font does with reordering and ligatures, and drawing paints
// those glyphs, and only those, in the mark colour.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/CharRestriction.h"
#include "engine/render/Canvas.h"
#include "engine/render/TextRenderer.h"
#include "engine/text/CharClass.h"
#include "tests/engine/text/TextTestSupport.h"

namespace engine {
namespace {

using lumivara_test::glyphName;
using lumivara_test::layoutText;

struct MarkedText {
    const char* name;
    const char* family;
    const char* text;
};

void PrintTo(const MarkedText& c, std::ostream* os) {
    *os << c.name;
}

class MarkGlyphs : public ::testing::TestWithParam<MarkedText> {};

TEST_P(MarkGlyphs, FlaggedByTheirSourceCharacter) {
    SKIP_WITHOUT_FAMILY(GetParam().family);
    const TextLayout layout = layoutText(GetParam().text, GetParam().family);
    std::vector<bool> drawnAsMark(layout.text.size(), false);
    for (const PlacedGlyph& g : layout.glyphs) {
        ASSERT_LT(g.cluster, layout.text.size());
        const char32_t source = layout.text[g.cluster];
        EXPECT_EQ(g.mark, isColouredMark(source))
            << glyphName(g) << " from U+" << std::hex << static_cast<unsigned>(source);
        drawnAsMark[g.cluster] = drawnAsMark[g.cluster] || g.mark;
    }
    // No mark is swallowed into its letter's glyph (it would then take the letter's colour). A
    // font may draw two marks of one letter as one glyph (shadda with fatha), which carries the
    // cluster of one of them and is still drawn as a mark.
    for (std::size_t i = 0; i < layout.text.size();) {
        if (!isColouredMark(layout.text[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        bool drawn = false;
        for (; end < layout.text.size() && isColouredMark(layout.text[end]); ++end) {
            drawn = drawn || drawnAsMark[end];
        }
        EXPECT_TRUE(drawn) << "marks from U+" << std::hex << static_cast<unsigned>(layout.text[i])
                           << " at " << i;
        i = end;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, MarkGlyphs,
    ::testing::Values(
        MarkedText{"harakat_and_tanween", "naskh", "قَرَأَ الطِّفْلُ كِتَابًا جَدِيدًا وَفَهِمَهُ"},
        // Shadda with a vowel: the font reorders them and may draw the pair as one glyph.
        MarkedText{"shadda_with_vowels", "naskh", "مُعَلِّمٌ رَبِّ شَدَّ رُدُّ"},
        MarkedText{"lam_alef_with_marks", "naskh", "لَا لِأَنَّ سَلَامٌ"},
        MarkedText{"superscript_alef_and_maddah", "naskh", "هَٰذَا آمَنَ ذَٰلِكَ"},
        MarkedText{"quranic_annotation_signs", "quran", "ذَٰلِكَ ٱلْكِتَٰبُ لَا رَيْبَ ۛ فِيهِ ۛ هُدًى لِّلْمُتَّقِينَ مِنۢ"},
        MarkedText{"quranic_ligatures", "quran", "بِسْمِ ٱللَّهِ ٱلرَّحْمَٰنِ ٱلرَّحِيمِ"},
        MarkedText{"nastaliq_marks", "nastaliq", "بَچّے کِتاب پڑھتے ہیں"},
        MarkedText{"small_waw_and_yeh", "quran", "إِنَّهُۥ لَدَيۡهِۦ"}),
    [](const ::testing::TestParamInfo<MarkedText>& info) { return std::string(info.param.name); });

// Three pictures of one line: all of it with red marks, only its letters, only its marks
// (both in black). Where only letters have ink the line must be black; where only marks have
// ink, red. Pixels both touch (anti-aliased edges) are a blend and left out.
TEST(MarkColour, DrawsMarksAndOnlyMarksInTheMarkColour) {
    SKIP_WITHOUT_FAMILY("naskh");
    const TextLayout layout = layoutText("قَرَأَ الطِّفْلُ كِتَابًا جَدِيدًا", "naskh", 48);
    TextLayout letters = layout, marks = layout;
    letters.glyphs.clear();
    marks.glyphs.clear();
    for (const PlacedGlyph& g : layout.glyphs) {
        (g.mark ? marks : letters).glyphs.push_back(g);
    }
    ASSERT_FALSE(marks.glyphs.empty());
    TextRenderer renderer(lumivara_test::standardFonts());
    const int w = static_cast<int>(layout.width) + 20, h = static_cast<int>(layout.height) + 20;
    const auto picture = [&](const TextLayout& l, Rgba markColor) {
        Canvas c(w, h);
        c.clear(0xffffffff);
        renderer.draw(c, l, 0x000000ff, markColor, {10, 10});
        return c;
    };
    const Canvas all = picture(layout, 0xff0000ff);
    const Canvas onlyLetters = picture(letters, 0), onlyMarks = picture(marks, 0);
    const auto inked = [](const Canvas& c, int x, int y) { return (c.pixelAt(x, y) >> 24) < 64; };
    const auto blank = [](const Canvas& c, int x, int y) { return (c.pixelAt(x, y) >> 24) > 250; };
    const auto red = [](Rgba p) { return p >> 24 > 192 && ((p >> 16) & 0xff) < 64; };
    const auto black = [](Rgba p) { return p >> 24 < 64 && ((p >> 16) & 0xff) < 64; };
    int letterPixels = 0, markPixels = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            if (inked(onlyLetters, x, y) && blank(onlyMarks, x, y)) {
                ++letterPixels;
                EXPECT_TRUE(black(all.pixelAt(x, y))) << "letter pixel " << x << "," << y;
            } else if (inked(onlyMarks, x, y) && blank(onlyLetters, x, y)) {
                ++markPixels;
                EXPECT_TRUE(red(all.pixelAt(x, y))) << "mark pixel " << x << "," << y;
            }
        }
    }
    EXPECT_GT(letterPixels, 1000);
    EXPECT_GT(markPixels, 100);
}

// The Quranic face draws آ, and alif followed by a madda, from its own alif and madda glyphs
// under the letter's cluster; a text that colours its marks must still get a red madda, and
// the same alif in black, however the madda is written.
TEST(MarkColour, TheMaddaOnAlifTakesTheMarkColour) {
    SKIP_WITHOUT_FAMILY("quran");
    TextShaper shaper(*lumivara_test::standardFonts());
    TextRenderer renderer(lumivara_test::standardFonts());
    TextFormat format;
    format.font = "quran";
    format.size = 60;
    format.markColor = 0xff0000ff;
    const auto red = [](Rgba p) { return p >> 24 > 192 && ((p >> 16) & 0xff) < 64; };
    const auto black = [](Rgba p) { return p >> 24 < 64 && ((p >> 16) & 0xff) < 64; };
    for (const char* text : {"\u0622", "\u0627\u0653", "\u062c\u064e\u0622\u0621\u064e"}) {
        const TextLayout layout = shaper.layout(text, format, 0);
        Canvas c(static_cast<int>(layout.width) + 20, static_cast<int>(layout.height) + 20);
        c.clear(0xffffffff);
        renderer.draw(c, layout, 0x000000ff, format.markColor, {10, 10});
        int redPixels = 0, blackPixels = 0;
        for (int y = 0; y < c.height(); ++y) {
            for (int x = 0; x < c.width(); ++x) {
                redPixels += red(c.pixelAt(x, y)) ? 1 : 0;
                blackPixels += black(c.pixelAt(x, y)) ? 1 : 0;
            }
        }
        EXPECT_GT(redPixels, 40) << text;
        EXPECT_GT(blackPixels, 40) << text;
        // The letters themselves stay letters: only the madda and the harakat are marks.
        const std::u32string source = decodeUtf8(text);
        int letters = 0;
        for (const PlacedGlyph& g : layout.glyphs) {
            letters += g.mark ? 0 : 1;
            if (!g.mark) {
                EXPECT_FALSE(isColouredMark(source[g.cluster])) << text;
            }
        }
        EXPECT_GE(letters, 1) << text;
    }
}

TEST(MarkColour, WithoutMarkColourMarksTakeTheTextColour) {
    SKIP_WITHOUT_FAMILY("naskh");
    const TextLayout layout = layoutText("بَ", "naskh", 48);
    TextRenderer renderer(lumivara_test::standardFonts());
    Canvas c(80, 120);
    c.clear(0xffffffff);
    renderer.draw(c, layout, 0x0000ffff, 0, {10, 10});
    for (int y = 0; y < 120; ++y) {
        for (int x = 0; x < 80; ++x) {
            const Rgba p = c.pixelAt(x, y);
            EXPECT_EQ((p >> 24) & 0xff, (p >> 16) & 0xff) << "not a shade of blue at " << x;
        }
    }
}

}  // namespace
}  // namespace engine
