#pragma once
// Whether Arabic written for the learner carries every sign it needs, as a primer prints it in
// the Indo-Pak style: each consonant with its vowel, tanween, jazm or tashdeed.

#include <string>
#include <vector>

namespace contentbuild {

/// The words of an Arabic text in which a letter that is read carries no sign. Letters that a
/// vocalised text leaves bare are not counted: an alif (with its madda, wasla and maqsura
/// forms), a letter of madd after its own vowel (waw after pesh, ya after zer, ی as alif after
/// khari zabar or do zabar), the lam of the article before the doubled letter it merges into
/// (الرَّحْمٰنِ, اللّٰهُ), and a tatweel. Khari zabar, khari zer and ulta pesh are vowels.
std::vector<std::string> unvocalisedWords(const std::string& arabic);

}  // namespace contentbuild
