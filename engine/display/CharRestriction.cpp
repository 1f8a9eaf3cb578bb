/*
 * Turns a pattern into a list of code point ranges once, at construction, and tests characters
 * against that list. The pattern is decoded from UTF-8 first, so the ends of a range may lie
 * outside ASCII. The UTF-8 helpers stand on their own and keep no state.
 */
#include "engine/display/CharRestriction.h"

namespace engine {

std::u32string decodeUtf8(std::string_view s) {
    std::u32string out;
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        int len = b < 0x80           ? 1
                  : (b >> 5) == 0x6  ? 2
                  : (b >> 4) == 0xE  ? 3
                  : (b >> 3) == 0x1E ? 4
                                     : 0;
        if (len == 0 || i + static_cast<std::size_t>(len) > s.size()) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        // The shift leaves the payload bits of the lead byte: for C3 A9 the mask is 0x1F, giving
        // 3, and the loop then makes 3 << 6 | 0x29 = U+00E9.
        char32_t c = len == 1 ? b : b & (0x7F >> len);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const auto cb = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((cb & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            c = (c << 6) | (cb & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only the lead byte is skipped, so the byte that broke the sequence is read afresh:
            // E2 41 42 gives U+FFFD, A, B.
            ++i;
            continue;
        }
        out.push_back(c);
        i += static_cast<std::size_t>(len);
    }
    return out;
}

void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::string encodeUtf8(std::u32string_view text) {
    std::string out;
    for (char32_t c : text) {
        appendUtf8(out, c);
    }
    return out;
}

CharRestriction::CharRestriction(std::string_view pattern) : pattern_(pattern) {
    const std::u32string p = decodeUtf8(pattern);
    bool allow = true;
    for (std::size_t i = 0; i < p.size(); ++i) {
        char32_t c = p[i];
        if (c == U'^') {
            // Toggles rather than sets: in "a-z^aeiou^e" the last e is allowed again.
            allow = !allow;
            continue;
        }
        if (c == U'\\' && i + 1 < p.size()) {
            c = p[++i];
        }
        char32_t to = c;
        // A hyphen with nothing after it fails this test and is read as a literal on the next
        // round.
        if (i + 2 < p.size() && p[i + 1] == U'-') {
            to = p[i + 2];
            if (to == U'\\' && i + 3 < p.size()) {
                to = p[i + 3];
                // Steps over the backslash, so that i += 2 lands on the escaped end character.
                ++i;
            }
            i += 2;
        }
        if (to < c) {
            // "9-0" becomes 0-9, since accepts() needs from <= to.
            std::swap(c, to);
        }
        ranges_.push_back({c, to, allow});
        anyAllow_ = anyAllow_ || allow;
    }
}

bool CharRestriction::accepts(char32_t c) const {
    // Also covers a pattern such as "^", which is not empty but yields no range.
    if (ranges_.empty()) {
        return true;
    }
    // Later ranges win, so "^" can carve exceptions out of what came before. A pattern made only
    // of exclusions starts from "everything allowed".
    bool result = !anyAllow_;
    for (const Range& r : ranges_) {
        if (c >= r.from && c <= r.to) {
            result = r.allow;
        }
    }
    return result;
}

}  // namespace engine
