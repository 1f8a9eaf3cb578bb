// Lines: wrapping at spaces within the box width, alignment in the box, line breaks, line
// spacing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/CharRestriction.h"
#include "engine/text/CharClass.h"
#include "tests/engine/text/TextTestSupport.h"

namespace engine {
namespace {

const char* const kArabic = "قَرَأَ الطِّفْلُ كِتَابًا جَدِيدًا وَفَهِمَهُ ثُمَّ كَتَبَ دَرْسًا";
const char* const kLatin = "The quick brown fox jumps over the lazy dog again and again";

// Lays text out at a fixed size of 32, which the pen tolerance in the alignment test relies on. A
// boxWidth of 0 means no box: the text then breaks only at newlines, even with wrap on, and lines
// align within the widest of them.
TextLayout layoutIn(const char* text, const char* family, double boxWidth, TextAlign align,
                    bool wrap) {
    // Built on the first call and kept for later ones. The shaper refers to the font library,
    // which stays alive because standardFonts() holds it in a static of its own.
    static TextShaper shaper(*lumivara_test::standardFonts());
    TextFormat format;
    format.font = family;
    format.size = 32;
    format.align = align;
    format.wordWrap = wrap;
    return shaper.layout(text, format, boxWidth);
}

struct WrapCase {
    const char* name;
    const char* family;
    const char* text;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// WrapCase; without it a failure would print the struct as raw bytes.
void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << c.name;
}

// The plain TEST(Wrapping, ...) cases further down share only the name. Parameterised cases are
// registered as Texts/Wrapping, so the two suites can have different fixture classes.
class Wrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, LinesFitTheBoxAndBreakOnlyAtSpaces) {
    SKIP_WITHOUT_FAMILY(GetParam().family);
    const double box = 180;
    // Box 0 keeps the whole text on one line, giving its unwrapped width.
    const TextLayout one = layoutIn(GetParam().text, GetParam().family, 0, TextAlign::Left, true);
    const TextLayout wrapped =
        layoutIn(GetParam().text, GetParam().family, box, TextAlign::Left, true);
    // The text must be wider than 360 units, or too few breaks would happen for the loop below to
    // prove much.
    ASSERT_GT(one.width, 2 * box) << "the text must need three lines or more";
    EXPECT_GE(wrapped.lines.size(), 3u);
    // Line starts, line ends and clusters all index these decoded code points, not the bytes of
    // the UTF-8 input.
    const std::u32string& text = wrapped.text;
    std::uint32_t expectedStart = 0;
    double height = 0;
    for (std::size_t i = 0; i < wrapped.lines.size(); ++i) {
        const TextLine& line = wrapped.lines[i];
        EXPECT_LE(line.width, box) << "line " << i;
        EXPECT_EQ(line.start, expectedStart) << "no character lost between lines";
        if (i > 0) {
            EXPECT_TRUE(isBreakingSpace(text[line.start - 1])) << "line " << i << " splits a word";
            EXPECT_FALSE(isBreakingSpace(text[line.start]));
        }
        // Greedy: the next line's first word would not have fitted on this one.
        if (i + 1 < wrapped.lines.size()) {
            const TextLine& next = wrapped.lines[i + 1];
            std::uint32_t wordEnd = next.start;
            while (wordEnd < text.size() && !isBreakingSpace(text[wordEnd])) {
                ++wordEnd;
            }
            // This line plus the next line's first word, with the space between them: in the same
            // example characters 0 to 9, "The quick". Laid out without a box, it has to come out
            // wider than the box.
            const std::string withNextWord =
                encodeUtf8(text.substr(line.start, wordEnd - line.start));
            EXPECT_GT(
                layoutIn(withNextWord.c_str(), GetParam().family, 0, TextAlign::Left, false).width,
                box)
                << "line " << i << " broke too early";
        }
        EXPECT_DOUBLE_EQ(line.top, height);
        height += line.height;
        expectedStart = line.end;
    }
    EXPECT_EQ(expectedStart, text.size());
    EXPECT_DOUBLE_EQ(wrapped.height, height);
    // Every glyph is on the line its character belongs to.
    for (const TextLine& line : wrapped.lines) {
        // Only the range of the clusters is checked, so the order of the glyphs within a line does
        // not matter.
        for (int g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            const PlacedGlyph& glyph = wrapped.glyphs[static_cast<std::size_t>(g)];
            EXPECT_GE(glyph.cluster, line.start);
            EXPECT_LT(glyph.cluster, line.end);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, Wrapping,
                         ::testing::Values(WrapCase{"arabic", "naskh", kArabic},
                                           WrapCase{"latin", "sans", kLatin},
                                           WrapCase{"urdu", "nastaliq",
                                                    "اردو ایک خوبصورت زبان ہے اور ہم اسے "
                                                    "پڑھنا سیکھتے ہیں"}),
                         [](const ::testing::TestParamInfo<WrapCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Wrapping, WithoutWordWrapOneLineOverflowsTheBox) {
    SKIP_WITHOUT_FAMILY("sans");
    // With wrapping off the box width does not limit the line, so it runs past 100.
    const TextLayout layout = layoutIn(kLatin, "sans", 100, TextAlign::Left, false);
    EXPECT_EQ(layout.lines.size(), 1u);
    EXPECT_GT(layout.width, 100);
}

TEST(Wrapping, AWordWiderThanTheBoxKeepsALineToItself) {
    SKIP_WITHOUT_FAMILY("sans");
    // The long word is neither split nor put beside its short neighbours, so the lines hold "a",
    // the word and "b", and the middle one overflows.
    const TextLayout layout = layoutIn("a extraordinarily b", "sans", 60, TextAlign::Left, true);
    ASSERT_EQ(layout.lines.size(), 3u);
    EXPECT_GT(layout.lines[1].width, 60);
}

TEST(Wrapping, LineBreaksAndEmptyLinesAndSpacing) {
    SKIP_WITHOUT_FAMILY("naskh");
    const TextLayout single = layoutIn("سطر", "naskh", 0, TextAlign::Left, false);
    const TextLayout three = layoutIn("سطر\n\nسطر", "naskh", 0, TextAlign::Left, false);
    ASSERT_EQ(three.lines.size(), 3u);
    EXPECT_EQ(three.lines[1].glyphCount, 0);
    EXPECT_DOUBLE_EQ(three.lines[1].height, single.height) << "an empty line keeps its height";
    EXPECT_DOUBLE_EQ(three.height, 3 * single.height);
    // Newlines count as characters: the first word is 0 to 2, the newlines are 3 and 4, so the
    // last line starts at 5.
    EXPECT_EQ(three.lines[2].start, 5u);

    TextFormat format;
    format.font = "naskh";
    format.size = 32;
    format.lineSpacing = 1.5;
    // layoutIn has no parameter for line spacing, so this case shapes directly, with the same font
    // and size to stay comparable with single.
    TextShaper shaper(*lumivara_test::standardFonts());
    // Two lines at 1.5 make 3 single heights, so the spacing scales every line; applied only
    // between lines it would give 2.5.
    EXPECT_DOUBLE_EQ(shaper.layout("سطر\nسطر", format, 0).height, 3 * single.height);
}

struct AlignCase {
    const char* name;
    TextAlign align;
    const char* family;
    const char* text;
};

void PrintTo(const AlignCase& c, std::ostream* os) {
    *os << c.name;
}

class Alignment : public ::testing::TestWithParam<AlignCase> {};

TEST_P(Alignment, LinesSitWhereTheAlignmentPutsThem) {
    SKIP_WITHOUT_FAMILY(GetParam().family);
    const double box = 300;
    const TextLayout layout =
        layoutIn(GetParam().text, GetParam().family, box, GetParam().align, true);
    // With two lines or more of differing widths, each line must get its own offset.
    ASSERT_GE(layout.lines.size(), 2u);
    for (const TextLine& line : layout.lines) {
        double expected = 0;
        switch (GetParam().align) {
            case TextAlign::Left:
                expected = 0;
                break;
            case TextAlign::Center:
                expected = (box - line.width) / 2;
                break;
            case TextAlign::Right:
                expected = box - line.width;
                break;
        }
        EXPECT_NEAR(line.left, expected, 1e-9);
        // The glyphs moved with the line: the leftmost pen is at the line's left.
        double leftmostPen = 1e9;
        for (int g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
            const PlacedGlyph& glyph = layout.glyphs[static_cast<std::size_t>(g)];
            // Marks are placed relative to their letters and may reach beyond them, so only base
            // glyphs count.
            if (!glyph.mark) {
                leftmostPen = std::min(leftmostPen, glyph.x);
            }
        }
        // The tolerance is a quarter of the font size set in layoutIn, 8 units; change the two
        // together.
        EXPECT_NEAR(leftmostPen, line.left, 0.25 * 32) << GetParam().name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Aligns, Alignment,
    ::testing::Values(AlignCase{"left_arabic", TextAlign::Left, "naskh", kArabic},
                      AlignCase{"center_arabic", TextAlign::Center, "naskh", kArabic},
                      AlignCase{"right_arabic", TextAlign::Right, "naskh", kArabic},
                      AlignCase{"left_latin", TextAlign::Left, "sans", kLatin},
                      AlignCase{"center_latin", TextAlign::Center, "sans", kLatin},
                      AlignCase{"right_latin", TextAlign::Right, "sans", kLatin}),
    [](const ::testing::TestParamInfo<AlignCase>& info) { return std::string(info.param.name); });

TEST(Alignment, WithoutABoxLinesAlignInTheWidestLine) {
    SKIP_WITHOUT_FAMILY("sans");
    // The first line is the wider one, so it defines the width: it stays at 0 and the short line
    // is pushed right until their right edges meet.
    const TextLayout layout =
        layoutIn("wide line here\nnarrow", "sans", 0, TextAlign::Right, false);
    ASSERT_EQ(layout.lines.size(), 2u);
    EXPECT_DOUBLE_EQ(layout.lines[0].left, 0);
    EXPECT_DOUBLE_EQ(layout.lines[1].left + layout.lines[1].width, layout.width);
}

TEST(Wrapping, ArabicReadsFromTheTopRightLine) {
    SKIP_WITHOUT_FAMILY("naskh");
    // The first words of the paragraph are on the first line, its first word rightmost.
    const TextLayout layout = layoutIn(kArabic, "naskh", 260, TextAlign::Right, true);
    ASSERT_GE(layout.lines.size(), 2u);
    const TextLine& first = layout.lines[0];
    EXPECT_EQ(first.start, 0u);
    // If no base glyph of character 0 is on the line, firstCharX stays at -1 and the comparison
    // with maxX fails.
    double firstCharX = -1, maxX = -1;
    for (int g = first.firstGlyph; g < first.firstGlyph + first.glyphCount; ++g) {
        const PlacedGlyph& glyph = layout.glyphs[static_cast<std::size_t>(g)];
        // The first letter carries a vowel sign, whose own position must not stand in for the
        // letter's.
        if (glyph.mark) {
            continue;
        }
        maxX = std::max(maxX, glyph.x);
        if (glyph.cluster == 0) {
            firstCharX = glyph.x;
        }
    }
    EXPECT_DOUBLE_EQ(firstCharX, maxX);
}

}  // namespace
}  // namespace engine
