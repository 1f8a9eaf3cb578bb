/*
 * Cuts lines at ASCII blanks. takeWord expects text without leading blanks, since a blank in front
 * yields an empty word.
 */
#include "tools/content_build/SourceLine.h"

#include <algorithm>

namespace contentbuild {

std::string trim(const std::string& s) {
    const std::size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) {
        return {};
    }
    const std::size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

std::string takeWord(std::string& rest) {
    const std::size_t end = rest.find_first_of(" \t");
    std::string word = rest.substr(0, end);
    rest = end == std::string::npos ? std::string() : trim(rest.substr(end));
    return word;
}

bool plainName(const std::string& name) {
    // Comparing plain ranges keeps the result independent of the locale and rejects every byte of
    // a non-ASCII UTF-8 letter.
    return !name.empty() && name.size() <= 120 && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    });
}

}  // namespace contentbuild
