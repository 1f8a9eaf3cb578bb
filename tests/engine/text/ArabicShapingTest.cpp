// Arabic as the primer shows it: each letter in the form its place in the word asks for, and
// every vowel mark, shadda, sukun and tanween drawn on its own letter.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/CharRestriction.h"
#include "tests/engine/text/TextTestSupport.h"

namespace engine {
namespace {

using lumivara_test::glyphName;
using lumivara_test::inkBox;
using lumivara_test::layoutText;

/// The names of the glyphs made from source character `index` (a letter's dots may be glyphs
/// of their own).
std::vector<std::string> namesOfCharacter(const TextLayout& layout, std::uint32_t index) {
    std::vector<std::string> names;
    for (const PlacedGlyph& g : layout.glyphs) {
        if (g.cluster == index) {
            names.push_back(glyphName(g));
        }
    }
    return names;
}

struct FormCase {
    const char* name;
    const char* family;
    const char* text;
    std::uint32_t index;  // the letter looked at
    const char* glyph;    // its glyph's name starts with this
};

void PrintTo(const FormCase& c, std::ostream* os) {
    *os << c.name;
}

class JoinedForms : public ::testing::TestWithParam<FormCase> {};

TEST_P(JoinedForms, LetterTakesTheFormOfItsPlace) {
    SKIP_WITHOUT_FAMILY(GetParam().family);
    const TextLayout layout = layoutText(GetParam().text, GetParam().family);
    const std::vector<std::string> names = namesOfCharacter(layout, GetParam().index);
    EXPECT_THAT(names, ::testing::Contains(::testing::StartsWith(GetParam().glyph)));
}

// Amiri names forms uniXXXX.init / .medi / .fina and the isolated form plain uniXXXX; Noto
// Nastaliq Urdu names them BehxIni, BehxMed, BehxFin and BehxSep.
INSTANTIATE_TEST_SUITE_P(
    Forms, JoinedForms,
    ::testing::Values(
        FormCase{"naskh_isolated", "naskh", "ب", 0, "uni0628"},
        FormCase{"naskh_initial", "naskh", "ههه", 0, "uni0647.init"},
        FormCase{"naskh_medial", "naskh", "ههه", 1, "uni0647.medi"},
        FormCase{"naskh_final", "naskh", "ههه", 2, "uni0647.fina"},
        FormCase{"naskh_medial_between_tatweels", "naskh", "ـبـ", 1, "uni0628.medi"},
        FormCase{"naskh_initial_before_tatweel", "naskh", "بـ", 0, "uni0628.init"},
        FormCase{"naskh_final_after_tatweel", "naskh", "ـب", 1, "uni0628.fina"},
        FormCase{"naskh_marks_do_not_break_joining", "naskh", "بَبِبُ", 2, "uni0628.medi"},
        FormCase{"naskh_final_after_marks", "naskh", "بَبِبُ", 4, "uni0628.fina"},
        FormCase{"naskh_no_join_after_alef", "naskh", "اب", 1, "uni0628"},
        FormCase{"quran_initial", "quran", "ههه", 0, "uni0647.init"},
        FormCase{"nastaliq_isolated", "nastaliq", "ب", 0, "BehxSep"},
        FormCase{"nastaliq_initial", "nastaliq", "ببب", 0, "BehxIni"},
        FormCase{"nastaliq_medial", "nastaliq", "ببب", 1, "BehxMed"},
        FormCase{"nastaliq_final", "nastaliq", "ببب", 2, "BehxFin"},
        FormCase{"nastaliq_medial_between_tatweels", "nastaliq", "ـبـ", 1, "BehxMed"}),
    [](const ::testing::TestParamInfo<FormCase>& info) { return std::string(info.param.name); });

struct MarkCase {
    const char* name;
    char32_t mark;
    bool above;
};

void PrintTo(const MarkCase& c, std::ostream* os) {
    *os << c.name;
}

class MarkPlacement : public ::testing::TestWithParam<std::tuple<const char*, MarkCase>> {};

// The mark on the middle letter of a joined word: it gets a glyph of its own (not the box), it
// sits within its letter's width, and above or below it as the mark asks.
TEST_P(MarkPlacement, MarkSitsOnItsLetter) {
    const auto& [family, mark] = GetParam();
    SKIP_WITHOUT_FAMILY(family);
    std::u32string text = U"سبس";
    text.insert(2, 1, mark.mark);
    const double size = 100;
    const TextLayout layout = layoutText(encodeUtf8(text), family, size);
    // The letter's body is the widest of its glyphs (its dots may be glyphs of their own).
    const PlacedGlyph* base = nullptr;
    Rect letter;
    std::vector<const PlacedGlyph*> marks;
    for (const PlacedGlyph& g : layout.glyphs) {
        if (g.cluster == 1 && (base == nullptr || inkBox(g, size).width > letter.width)) {
            base = &g;
            letter = inkBox(g, size);
        }
        if (g.cluster == 2) {
            marks.push_back(&g);
        }
    }
    ASSERT_NE(base, nullptr);
    ASSERT_FALSE(marks.empty()) << "the mark was dropped";
    for (const PlacedGlyph* m : marks) {
        EXPECT_NE(m->glyph, 0u) << "the mark shows as a box";
        EXPECT_TRUE(m->mark);
        EXPECT_EQ(m->face, base->face) << "mark and letter from different fonts";
        const Rect ink = inkBox(*m, size);
        ASSERT_FALSE(ink.empty()) << glyphName(*m) << " has no ink";
        const double centreX = ink.x + ink.width / 2, centreY = ink.y + ink.height / 2;
        EXPECT_GE(centreX, letter.x - 0.05 * size) << glyphName(*m);
        EXPECT_LE(centreX, letter.right() + 0.05 * size) << glyphName(*m);
        if (mark.above) {
            EXPECT_LT(centreY, letter.y + letter.height / 2) << glyphName(*m) << " not above";
        } else {
            EXPECT_GT(centreY, letter.y + letter.height / 2) << glyphName(*m) << " not below";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Marks, MarkPlacement,
    ::testing::Combine(
        ::testing::Values("naskh", "quran", "nastaliq"),
        ::testing::Values(MarkCase{"fathatan", 0x064B, true}, MarkCase{"dammatan", 0x064C, true},
                          MarkCase{"kasratan", 0x064D, false}, MarkCase{"fatha", 0x064E, true},
                          MarkCase{"damma", 0x064F, true}, MarkCase{"kasra", 0x0650, false},
                          MarkCase{"shadda", 0x0651, true}, MarkCase{"sukun", 0x0652, true},
                          MarkCase{"maddah", 0x0653, true}, MarkCase{"hamza_above", 0x0654, true},
                          MarkCase{"hamza_below", 0x0655, false},
                          MarkCase{"superscript_alef", 0x0670, true})),
    [](const ::testing::TestParamInfo<std::tuple<const char*, MarkCase>>& info) {
        return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param).name;
    });

}  // namespace
}  // namespace engine
