// Mixed-direction lines in the right visual order: each glyph's source character read from
// left to right must come out as the bidirectional algorithm orders the text.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/display/CharRestriction.h"
#include "tests/engine/text/TextTestSupport.h"

namespace engine {
namespace {

using lumivara_test::glyphName;
using lumivara_test::layoutText;

/// Source characters (code point indices) from left to right, spaces left out, each once.
std::vector<std::uint32_t> visualCharacters(const TextLayout& layout) {
    std::vector<const PlacedGlyph*> glyphs;
    for (const PlacedGlyph& g : layout.glyphs) {
        if (!g.mark && layout.text[g.cluster] != U' ') {
            glyphs.push_back(&g);
        }
    }
    std::stable_sort(glyphs.begin(), glyphs.end(),
                     [](const PlacedGlyph* a, const PlacedGlyph* b) { return a->x < b->x; });
    std::vector<std::uint32_t> order;
    for (const PlacedGlyph* g : glyphs) {
        if (std::find(order.begin(), order.end(), g->cluster) == order.end()) {
            order.push_back(g->cluster);
        }
    }
    return order;
}

struct OrderCase {
    const char* name;
    const char* family;
    const char* text;
    std::vector<std::uint32_t> leftToRight;
};

void PrintTo(const OrderCase& c, std::ostream* os) {
    *os << c.name;
}

class VisualOrder : public ::testing::TestWithParam<OrderCase> {};

TEST_P(VisualOrder, GlyphsRunInBidiOrder) {
    SKIP_WITHOUT_FAMILY(GetParam().family);
    const TextLayout layout = layoutText(GetParam().text, GetParam().family);
    EXPECT_EQ(visualCharacters(layout), GetParam().leftToRight);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, VisualOrder,
    ::testing::Values(
        // An Arabic paragraph: the Latin word and the number read left to right inside it, the
        // colon stays between them, and the whole line reads from the right.
        OrderCase{"arabic_with_number_and_latin",
                  "naskh",
                  "سبق 12: Alif",
                  {8, 9, 10, 11, 6, 4, 5, 2, 1, 0}},
        // The same in Nastaliq, where the Latin letters come from the sans font.
        OrderCase{"nastaliq_with_number_and_latin",
                  "nastaliq",
                  "سبق 12: Alif",
                  {8, 9, 10, 11, 6, 4, 5, 2, 1, 0}},
        // A Latin paragraph: the Arabic words read from the right, their number still left to
        // right.
        OrderCase{
            "latin_with_arabic_and_number", "sans", "Alif سبق 12", {0, 1, 2, 3, 9, 10, 7, 6, 5}},
        // Arabic-Indic digits keep their own left-to-right order.
        OrderCase{"arabic_indic_digits", "naskh", "صفحة ١٢", {5, 6, 3, 2, 1, 0}},
        OrderCase{"urdu_digits", "nastaliq", "سبق ۱۲", {4, 5, 2, 1, 0}},
        OrderCase{"latin_only", "sans", "Ab 12", {0, 1, 3, 4}},
        // No strong character: verse ends with their numbers read from the right, each number's
        // digits in their own order (the signs are marks, left out here), and plain digits
        // stay in order.
        OrderCase{"verse_ends_alone", "quran", "۝۱۲ ۝٣", {5, 1, 2}},
        OrderCase{"digits_alone", "sans", "12 34", {0, 1, 3, 4}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.name); });

TEST(VisualOrder, BracketsAreMirroredInArabic) {
    SKIP_WITHOUT_FAMILY("naskh");
    // Logically "(" then the word then ")": on screen the closing bracket is on the left and
    // must be drawn as an opening one.
    const TextLayout layout = layoutText("(سبق)", "naskh");
    const auto leftmost =
        std::min_element(layout.glyphs.begin(), layout.glyphs.end(),
                         [](const PlacedGlyph& a, const PlacedGlyph& b) { return a.x < b.x; });
    ASSERT_NE(leftmost, layout.glyphs.end());
    EXPECT_EQ(leftmost->cluster, 4u);
    EXPECT_EQ(glyphName(*leftmost), "parenleft");
}

}  // namespace
}  // namespace engine
