#pragma once
// Unicode names of the characters a primer's text is likely to hold (the Arabic block, the
// Quranic marks of Arabic Extended-A, spaces, joiners and punctuation), for messages to authors.

#include <string_view>

namespace contentbuild {

/// The character's Unicode name ("ARABIC LETTER KEHEH"), or empty for one outside the table.
std::string_view characterName(char32_t c);

}  // namespace contentbuild
