#include "tools/content_build/Vocalisation.h"

#include <algorithm>
#include <initializer_list>

#include "engine/display/CharRestriction.h"

namespace contentbuild {

namespace {

constexpr char32_t kTatweel = 0x0640;
constexpr char32_t kShadda = 0x0651;

bool isLetter(char32_t c) {
    return ((c >= 0x0621 && c <= 0x064a) && c != kTatweel) || (c >= 0x066e && c <= 0x066f) ||
           (c >= 0x0671 && c <= 0x06d3) || c == 0x06d5;
}

/// Everything written on a letter: harakat, tanween, shadda, jazm, madda, hamza, the standing
/// vowels and the Quranic annotation signs (small waw and ya included: they follow a letter).
bool isMark(char32_t c) {
    return (c >= 0x064b && c <= 0x065f) || c == 0x0670 || (c >= 0x06d6 && c <= 0x06dc) ||
           (c >= 0x06df && c <= 0x06e8) || (c >= 0x06ea && c <= 0x06ed);
}

/// A sign that says how a letter is read: a vowel (short or standing), tanween, shadda, jazm
/// (also the Quranic round one), or the small meem of iqlab.
bool isSign(char32_t c) {
    return (c >= 0x064b && c <= 0x0652) || c == 0x0656 || c == 0x0657 || c == 0x0670 ||
           c == 0x06e1 || c == 0x06e2 || c == 0x06ed;
}

bool isAlif(char32_t c) {
    return c == 0x0627 || c == 0x0622 || c == 0x0649 || c == 0x0671;
}
bool isYa(char32_t c) {
    return c == 0x064a || c == 0x06cc;
}

struct Letter {
    char32_t c = 0;
    std::u32string marks;

    bool has(std::initializer_list<char32_t> signs) const {
        return std::any_of(signs.begin(), signs.end(),
                           [&](char32_t s) { return marks.find(s) != std::u32string::npos; });
    }
    bool isSigned() const { return std::any_of(marks.begin(), marks.end(), isSign); }
};

/// A letter that stands bare by rule, given the letters around it.
bool silentByRule(const std::vector<Letter>& word, std::size_t k) {
    const Letter& l = word[k];
    if (isAlif(l.c)) {
        return true;
    }
    if (k == 0) {
        return false;
    }
    const Letter& before = word[k - 1];
    if (l.c == 0x0648 && before.has({0x064f, 0x0657, 0x064c})) {  // waw after pesh
        return true;
    }
    if (isYa(l.c) && before.has({0x0650, 0x0656})) {  // ya after zer
        return true;
    }
    if (isYa(l.c) && before.has({0x0670, 0x064b})) {  // ya written for alif: عَلٰی، هُدًی
        return true;
    }
    // The article's lam before the letter it doubles: a sun letter, or the second lam of Allah.
    return l.c == 0x0644 && (before.c == 0x0627 || before.c == 0x0671) && k + 1 < word.size() &&
           word[k + 1].has({kShadda});
}

}  // namespace

std::vector<std::string> unvocalisedWords(const std::string& arabic) {
    std::vector<std::string> out;
    const std::u32string text = engine::decodeUtf8(arabic);
    auto inWord = [](char32_t c) { return isLetter(c) || isMark(c) || c == kTatweel; };
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && !inWord(text[i])) {
            ++i;
        }
        const std::size_t begin = i;
        std::vector<Letter> word;
        for (; i < text.size() && inWord(text[i]); ++i) {
            if (isLetter(text[i])) {
                word.push_back({text[i], {}});
            } else if (isMark(text[i]) && !word.empty()) {
                word.back().marks.push_back(text[i]);  // across a tatweel, on the letter before
            }
        }
        for (std::size_t k = 0; k < word.size(); ++k) {
            if (!word[k].isSigned() && !silentByRule(word, k)) {
                out.push_back(engine::encodeUtf8(text.substr(begin, i - begin)));
                break;
            }
        }
    }
    return out;
}

}  // namespace contentbuild
