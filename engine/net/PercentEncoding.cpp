/*
 * Encodes text byte by byte in one routine; the plain form calls it with an empty keep list, so
 * both share a single rule for what stays literal.
 */
#include "engine/net/PercentEncoding.h"

namespace engine {

namespace {

bool isUnreserved(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

}  // namespace

std::string percentEncodeKeeping(std::string_view text, std::string_view keep) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (isUnreserved(c) || keep.find(c) != std::string_view::npos) {
            out += c;
        } else {
            // Made unsigned first, since a negative char would index hex out of range: byte 0xE9
            // splits into 14 and 9, giving %E9.
            auto u = static_cast<unsigned char>(c);
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 0xf];
        }
    }
    return out;
}

std::string percentEncode(std::string_view text) {
    return percentEncodeKeeping(text, {});
}

}  // namespace engine
