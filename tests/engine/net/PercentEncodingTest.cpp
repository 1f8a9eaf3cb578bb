/*
 * Checks how a request address is built, from single bytes up to the whole URL. Values and keys
 * pass through percent encoding first, and GetRequest then joins the encoded pairs to a base
 * address in the order they were added. The tables pair an input with its exact output, so a
 * change in separators, letter case of the hex digits or pair order shows up as a failure.
 */
#include "engine/net/PercentEncoding.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/net/GetRequest.h"

namespace {

using engine::GetRequest;
using engine::percentEncode;

TEST(PercentEncoding, KeepsUnreservedAndEncodesEveryOtherByte) {
    struct Case {
        std::string text;
        std::string encoded;
    };
    // Encoding works on bytes, not characters: ü is two bytes in UTF-8 and gives %C3%BC. The row
    // with a NUL passes its length of 4, as the string would otherwise end before that byte.
    const Case cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"10 USD", "10%20USD"},
        {"Donate amount", "Donate%20amount"},
        {"a&b=c", "a%26b%3Dc"},
        {"1+1", "1%2B1"},
        {"100%", "100%25"},
        {"a/b?c#d", "a%2Fb%3Fc%23d"},
        {"line\nbreak\r", "line%0Abreak%0D"},
        {std::string("nul\0", 4), "nul%00"},
        {"\xC3\xBC", "%C3%BC"},                              // ü
        {"\xD8\xA8\xD8\xB3\xD9\x85", "%D8%A8%D8%B3%D9%85"},  // Arabic letters
        {"\xF0\x9F\x98\x80", "%F0%9F%98%80"},                // outside the BMP
        {"'\"<>\\", "%27%22%3C%3E%5C"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(percentEncode(c.text), c.encoded);
    }
}

TEST(GetRequest, JoinsEncodedPairsToTheBase) {
    struct Case {
        const char* label;
        std::string base;
        std::string expected;
    };
    // The joining character depends on the base: "?" when there is no query, "&" after an existing
    // one, and nothing when the base already ends in either. A fragment is moved behind the new
    // pairs.
    const Case cases[] = {
        {"plain base", "https://example.com/cgi-bin/webscr",
         "https://example.com/cgi-bin/webscr?k=a%20b&x=%26%3D"},
        {"base with a query", "https://example.com/p?view=1",
         "https://example.com/p?view=1&k=a%20b&x=%26%3D"},
        {"base ending in ?", "https://example.com/p?", "https://example.com/p?k=a%20b&x=%26%3D"},
        {"base ending in &", "https://example.com/p?a=1&",
         "https://example.com/p?a=1&k=a%20b&x=%26%3D"},
        {"fragment stays last", "https://example.com/p#top",
         "https://example.com/p?k=a%20b&x=%26%3D#top"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(GetRequest(c.base).add("k", "a b").add("x", "&=").url(), c.expected);
    }
}

TEST(GetRequest, DonationRequestKeepsOrderAndEncodesValuesAndKeys) {
    GetRequest request("https://www.example.com/cgi-bin/webscr");
    request.add("cmd", "_s-xclick")
        .add("hosted_button_id", "ABCDEFGHJK123")
        .add("on0", "Donate amount")
        .add("os0", "10 USD")
        .add("currency_code", "USD");
    EXPECT_EQ(request.url(),
              "https://www.example.com/cgi-bin/webscr?cmd=_s-xclick&hosted_button_id=ABCDEFGHJK123"
              "&on0=Donate%20amount&os0=10%20USD&currency_code=USD");
    // A key cannot smuggle in a pair of its own.
    EXPECT_EQ(GetRequest("https://e.com/").add("a=1&b", "2").url(), "https://e.com/?a%3D1%26b=2");
    // With no pairs added the base comes back unchanged, without a trailing "?".
    EXPECT_EQ(GetRequest("https://e.com/x").url(), "https://e.com/x");
}

}  // namespace
