/*
 * Checks an address before the subclass's openChecked() sees it, and turns a refused one into a
 * log line that control characters cannot break up.
 */
#include "engine/net/UrlOpener.h"

#include "engine/core/Log.h"
#include "engine/net/UrlPolicy.h"

namespace engine {

std::string urlForLog(std::string_view url) {
    static const char* hex = "0123456789abcdef";
    // Counts input bytes, not output: an escaped byte grows to four characters, so the result can
    // reach 1203 with the dots.
    constexpr std::size_t kMaxShown = 300;
    std::string out;
    for (std::size_t i = 0; i < url.size() && i < kMaxShown; ++i) {
        auto u = static_cast<unsigned char>(url[i]);
        if (u < 0x20 || u == 0x7f) {
            out += "\\x";
            out += hex[u >> 4];
            out += hex[u & 0xf];
        } else {
            out += url[i];
        }
    }
    if (url.size() > kMaxShown) {
        out += "...";
    }
    return out;
}

bool UrlOpener::open(std::string_view url, std::string_view window) {
    std::string reason;
    if (!isOpenableUrl(url, &reason)) {
        logLine("url: refused '" + urlForLog(url) + "': " + reason);
        return false;
    }
    return openChecked(std::string(url), std::string(window));
}

}  // namespace engine
