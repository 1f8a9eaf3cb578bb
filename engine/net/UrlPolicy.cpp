/*
 * Decides whether an address may be opened by running checks in order and stopping at the first
 * that fails, which supplies the reason. The scheme is parsed into lower case before it is
 * compared, so "HTTPS:" and "https:" are treated alike.
 */
#include "engine/net/UrlPolicy.h"

#include <array>

namespace engine {

namespace {

bool isAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Returns false so that a failed check can report and return in one statement; a null reason is
// skipped.
bool refuse(std::string* reason, const char* why) {
    if (reason != nullptr) {
        *reason = why;
    }
    return false;
}

}  // namespace

std::string urlScheme(std::string_view url) {
    // RFC 3986: ALPHA *( ALPHA / DIGIT / "+" / "-" / "." ) ":"
    std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0 || !isAlpha(url[0])) {
        return {};
    }
    std::string scheme;
    // A character outside the scheme set before the first colon means there is no scheme: "a/b:c"
    // yields an empty string.
    for (std::size_t i = 0; i < colon; ++i) {
        char c = url[i];
        if (!(isAlpha(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.')) {
            return {};
        }
        scheme += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return scheme;
}

bool isOpenableUrl(std::string_view url, std::string* reason) {
    if (url.empty()) {
        return refuse(reason, "empty address");
    }
    for (char c : url) {
        auto u = static_cast<unsigned char>(c);
        // The unsigned value lets bytes from 0x80 up pass, where a signed char would compare below
        // 0x20.
        if (u <= 0x20 || u == 0x7f) {
            return refuse(reason, "space or control character in the address");
        }
    }
    std::string scheme = urlScheme(url);
    if (scheme.empty()) {
        return refuse(reason, "no scheme");
    }
    static const std::array<const char*, 6> allowed = {"https",  "http",      "mailto",
                                                       "market", "itms-apps", "itms-appss"};
    bool known = false;
    for (const char* s : allowed) {
        if (scheme == s) {
            known = true;
        }
    }
    if (!known) {
        return refuse(reason, "scheme not allowed");
    }
    // The parsed scheme is as long as its source text, so one more skips the colon: "mailto:x"
    // leaves "x".
    std::string_view rest = url.substr(scheme.size() + 1);
    if (rest.empty()) {
        return refuse(reason, "nothing after the scheme");
    }
    // The length test comes first so that rest[2] is in range.
    if (scheme == "http" || scheme == "https") {
        // A web address needs a host: "https://host...".
        if (rest.size() < 3 || rest.substr(0, 2) != "//" || rest[2] == '/' || rest[2] == '?' ||
            rest[2] == '#') {
            return refuse(reason, "web address without a host");
        }
    }
    return true;
}

}  // namespace engine
