/*
 * Keeps the query pairs unencoded and encodes them only while building the address, so the base
 * and the pairs stay unchanged and url() can be called again after further add() calls.
 */
#include "engine/net/GetRequest.h"

#include "engine/net/PercentEncoding.h"

namespace engine {

GetRequest& GetRequest::add(std::string_view key, std::string_view value) {
    pairs_.emplace_back(std::string(key), std::string(value));
    return *this;
}

std::string GetRequest::url() const {
    if (pairs_.empty()) {
        return base_;
    }
    // Cutting the fragment off first keeps a '?' inside it from counting as the start of a query.
    std::string_view base = base_;
    std::string_view fragment;
    if (auto hash = base.find('#'); hash != std::string_view::npos) {
        fragment = base.substr(hash);
        base = base.substr(0, hash);
    }
    std::string out(base);
    // A base ending in '?' or '&' needs no separator: "a?x=1" gets '&', "a?" gets nothing.
    if (base.find('?') == std::string_view::npos) {
        out += '?';
    } else if (!base.empty() && base.back() != '?' && base.back() != '&') {
        out += '&';
    }
    bool first = true;
    for (const auto& [key, value] : pairs_) {
        if (!first) {
            out += '&';
        }
        first = false;
        out += percentEncode(key);
        out += '=';
        out += percentEncode(value);
    }
    out += fragment;
    return out;
}

}  // namespace engine
