/*
 * Builds the address from a draft: recipients first, then each non-empty field as a
 * percent-encoded query pair, the body with its line breaks normalized beforehand.
 */
#include "engine/services/MailtoAddress.h"

#include "engine/net/PercentEncoding.h"

namespace engine {

namespace {

std::string withCrLf(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            out += "\r\n";
            // Skips the LF of a CR LF pair so that it is not doubled: "a\r\nb\nc" becomes
            // "a\r\nb\r\nc".
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

std::string mailtoAddress(const MailDraft& draft) {
    std::string out = "mailto:" + percentEncodeKeeping(draft.to, "@,");
    // The first field written takes "?" and later ones "&", so a draft with only a body gives
    // "mailto:?body=...".
    char separator = '?';
    auto field = [&](const char* name, const std::string& value, const char* keep) {
        if (value.empty()) {
            return;
        }
        out += separator;
        separator = '&';
        out += name;
        out += '=';
        out += percentEncodeKeeping(value, keep);
    };
    field("subject", draft.subject, "");
    field("body", withCrLf(draft.body), "");
    field("cc", draft.cc, "@,");
    field("bcc", draft.bcc, "@,");
    return out;
}

}  // namespace engine
