#include "engine/core/LogText.h"

namespace engine {

namespace {

// The length of the well-formed UTF-8 sequence at `i`, or 0.
std::size_t utf8Length(std::string_view s, std::size_t i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char lead = b(i);
    std::size_t n = lead >= 0xf0 && lead <= 0xf4 ? 4 : lead >= 0xe0 ? 3 : lead >= 0xc2 ? 2 : 0;
    if (lead >= 0xf8 || n == 0 || i + n > s.size()) {
        return 0;
    }
    for (std::size_t k = 1; k < n; ++k) {
        if ((b(i + k) & 0xc0) != 0x80) {
            return 0;
        }
    }
    // Overlong forms, surrogates and code points past U+10FFFF.
    if ((lead == 0xe0 && b(i + 1) < 0xa0) || (lead == 0xed && b(i + 1) >= 0xa0) ||
        (lead == 0xf0 && b(i + 1) < 0x90) || (lead == 0xf4 && b(i + 1) >= 0x90)) {
        return 0;
    }
    // U+0080 to U+009F are the C1 controls, which some terminals obey.
    if (lead == 0xc2 && b(i + 1) < 0xa0) {
        return 0;
    }
    return n;
}

}  // namespace

std::string printableForLog(std::string_view text) {
    static const char* hex = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto u = static_cast<unsigned char>(text[i]);
        std::size_t n = u >= 0x20 && u < 0x7f ? 1 : u >= 0x80 ? utf8Length(text, i) : 0;
        if (n == 0) {
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 0xf];
            ++i;
            continue;
        }
        out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

}  // namespace engine
