/*
 * Tests strings against fixed forms, returning false at the first thing out of place. The address
 * checks split off the host and pass it to isHostName(), which tests it label by label with
 * isHostLabel(). Letters and digits are compared as ASCII ranges, so the C locale has no
 * influence. Only the shape is tested: no host is looked up and no IBAN check digits are computed.
 */
#include "app/settings/ValueForms.h"

#include <cctype>

namespace lumivara::forms {

namespace {
bool isAsciiAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isHostLabel(std::string_view label) {
    if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') {
        return false;
    }
    for (char c : label) {
        if (!isAsciiAlpha(c) && !isAsciiDigit(c) && c != '-') {
            return false;
        }
    }
    return true;
}
}  // namespace

bool isDecimalDigits(std::string_view s) {
    if (s.empty()) {
        return false;
    }
    for (char c : s) {
        if (!isAsciiDigit(c)) {
            return false;
        }
    }
    return true;
}

bool isReverseDomainName(std::string_view s) {
    int segments = 0;
    std::size_t start = 0;
    // The bound includes s.size() so that a trailing dot is seen: "org." leaves start at 4, an
    // empty segment, and fails.
    while (start <= s.size()) {
        const std::size_t dot = s.find('.', start);
        const std::string_view segment =
            s.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
        if (segment.empty() || !isAsciiAlpha(segment.front())) {
            return false;
        }
        for (char c : segment) {
            if (!isAsciiAlpha(c) && !isAsciiDigit(c) && c != '_') {
                return false;
            }
        }
        ++segments;
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    return segments >= 2;
}

bool isHostName(std::string_view s) {
    // 253 here and 63 in isHostLabel() are the length limits of DNS names and labels.
    if (s.empty() || s.size() > 253) {
        return false;
    }
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = s.find('.', start);
        if (!isHostLabel(s.substr(
                start, dot == std::string_view::npos ? std::string_view::npos : dot - start))) {
            return false;
        }
        if (dot == std::string_view::npos) {
            return true;
        }
        start = dot + 1;
    }
}

bool isHttpsAddress(std::string_view s) {
    constexpr std::string_view scheme = "https://";
    if (s.substr(0, scheme.size()) != scheme) {
        return false;
    }
    // The whole string is scanned, path and query too; bytes above 0x7f pass here, but the host
    // check below refuses them in the host.
    for (char c : s) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f || c == '"' || c == '<' || c == '>' || c == '\\') {
            return false;
        }
    }
    const std::string_view rest = s.substr(scheme.size());
    // The host ends at the first '/', '?' or '#', or at the end of the string when there is none.
    // A port or user part fails, since ':' and '@' are not label characters.
    const std::size_t end = rest.find_first_of("/?#");
    return isHostName(rest.substr(0, end));
}

bool isEmailAddress(std::string_view s) {
    const std::size_t at = s.find('@');
    if (at == std::string_view::npos || at == 0 || s.find('@', at + 1) != std::string_view::npos) {
        return false;
    }
    for (char c : s.substr(0, at)) {
        if (!isAsciiAlpha(c) && !isAsciiDigit(c) &&
            std::string_view("._%+-").find(c) == std::string_view::npos) {
            return false;
        }
    }
    const std::string_view host = s.substr(at + 1);
    // A host of one label is a valid host name, so the dot is required separately.
    return host.find('.') != std::string_view::npos && isHostName(host);
}

bool isHostedButtonId(std::string_view s) {
    if (s.size() != 13) {
        return false;
    }
    for (char c : s) {
        if (!(c >= 'A' && c <= 'Z') && !isAsciiDigit(c)) {
            return false;
        }
    }
    return true;
}

bool isPlainLine(std::string_view s) {
    if (s.empty() || s.size() > 64) {
        return false;
    }
    // Taken as unsigned so that UTF-8 bytes from 0x80 up are not negative and mistaken for control
    // characters.
    for (unsigned char c : s) {
        if (c < 0x20 || c == 0x7f) {
            return false;
        }
    }
    return true;
}

bool isIban(std::string_view s) {
    // Checked first, so that indices 0 to 3 exist below.
    if (s.size() < 15 || s.size() > 34) {
        return false;
    }
    auto upper = [](char c) { return c >= 'A' && c <= 'Z'; };
    auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (!upper(s[0]) || !upper(s[1]) || !digit(s[2]) || !digit(s[3])) {
        return false;
    }
    for (char c : s.substr(4)) {
        if (!upper(c) && !digit(c)) {
            return false;
        }
    }
    return true;
}

}  // namespace lumivara::forms
