// The "not fully vocalised" check: a consonant left bare is found, and what the Indo-Pak style
// rightly leaves bare (alifs, letters of madd after their vowel, the article's lam before a
// doubled letter, a tatweel) or marks with its standing vowels is not.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/content_build/Vocalisation.h"

namespace {

using contentbuild::unvocalisedWords;

struct VocalisationCase {
    const char* name;
    const char* text;
    std::vector<std::string> bare;
};

class Vocalisation : public ::testing::TestWithParam<VocalisationCase> {};

TEST_P(Vocalisation, FindsTheWordsWithAConsonantLeftBare) {
    EXPECT_EQ(unvocalisedWords(GetParam().text), GetParam().bare);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Vocalisation,
    ::testing::Values(
        VocalisationCase{"FullyMarked", "أَلِفْ هَمْزَةْ رَبِّ", {}},
        VocalisationCase{"UnmarkedWordAmongMarkedOnes", "كتاب مَكْتَبْ", {"كتاب"}},
        VocalisationCase{"OneBareConsonantInAWord", "مَكتَبْ", {"مَكتَبْ"}},
        VocalisationCase{"BareLettersSpokenForASound", "يَا يي", {"يي"}},
        VocalisationCase{"WordsBetweenArabicCommas", "جَ، عَ، لَ", {}},
        // Letters of madd after their own vowel; a waw or ya after zabar is leen and needs jazm.
        VocalisationCase{"AlifAfterZabar", "بَا قَالُوْا", {}},
        VocalisationCase{"WawAfterPesh", "نُورْ", {}}, VocalisationCase{"YaAfterZer", "جِيمْ فِی", {}},
        VocalisationCase{"LeenNeedsItsJazm", "يَوْمْ يَومْ بَیتٌ", {"يَومْ", "بَیتٌ"}},
        VocalisationCase{"YaWrittenForAlif", "عَلٰی هُدًی", {}},
        // A tatweel is no letter; the sign before it still counts, and it hides no bare one.
        VocalisationCase{"TatweelAfterAVowelledLetter", "تَـ لَـ يُـوَسْوِسُ كُفُـوًا", {}},
        VocalisationCase{"TatweelBesideABareLetter", "بَـت", {"بَـت"}},
        // The article: its alif bare, its lam bare where the next letter doubles it.
        VocalisationCase{"ArticleBeforeASunLetter", "الرَّحْمٰنِ وَالشَّمْسِ النَّاسْ", {}},
        VocalisationCase{"ArticleBeforeAMoonLetterNeedsJazm", "الْقَمَرُ القَمَرُ", {"القَمَرُ"}},
        VocalisationCase{"Allah", "اللّٰهُ اَللّٰهُ لِلّٰهِ بِسْمِ اللّٰهِ", {}},
        VocalisationCase{"AllahWithoutItsShadda", "اللهُ", {"اللهُ"}},
        VocalisationCase{"WaslaAndMadda", "ٱهْدِنَا آمَنُوْا جَآءَ", {}},
        VocalisationCase{"StandingVowels", "لَهٗ بِهٖ مٰلِكِ", {}},
        VocalisationCase{"HamzaOnItsAlifNeedsAVowel", "سَأَلَ سَألَ", {"سَألَ"}}),
    [](const ::testing::TestParamInfo<VocalisationCase>& info) {
        return std::string(info.param.name);
    });

}  // namespace
