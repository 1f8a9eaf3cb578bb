/*
 * Checks the text form of stored values in both directions: what the encoder writes, what the
 * decoder accepts from other writers, and what it refuses. The encoding table is used twice, once
 * to compare the text and once to decode that same text back to the original value. Refusals must
 * also give a reason, which the tests look for in the error string.
 */
#include "engine/store/StoreJson.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

using engine::decodeStoreJson;
using engine::encodeStoreJson;
using engine::StoreValue;

struct EncodeCase {
    const char* label;
    StoreValue value;
    // Both the exact output expected from the encoder and the input handed to the decoder.
    std::string text;
};

TEST(StoreJson, EncodesCompactlyAndReadsBack) {
    // "b" is listed before "a" so that sorted output cannot come from insertion order.
    StoreValue::Map nested{{"b", StoreValue(StoreValue::List{1, "x", nullptr})}, {"a", true}};
    const EncodeCase cases[] = {
        {"null", StoreValue(), "null"},
        {"true", true, "true"},
        {"false", false, "false"},
        {"integer", 42, "42"},
        {"negative fraction", -0.5, "-0.5"},
        {"large", 1e300, "1e+300"},
        {"shortest round trip", 0.1, "0.1"},
        {"quotes and backslash", "a\"b\\c", R"("a\"b\\c")"},
        {"line break and tab", "a\nb\tc", R"("a\nb\tc")"},
        {"control character", std::string("a\x01z"), R"("a\u0001z")"},
        {"non-ASCII kept as UTF-8", "\xD8\xA7\xD9\x84\xD9\x81", "\"\xD8\xA7\xD9\x84\xD9\x81\""},
        {"empty list", StoreValue::List{}, "[]"},
        {"bool list", StoreValue::fromBools({false, true, false}), "[false,true,false]"},
        {"map keys sorted", nested, R"({"a":true,"b":[1,"x",null]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(encodeStoreJson(c.value), c.text);
        auto back = decodeStoreJson(c.text);
        ASSERT_TRUE(back.has_value());
        EXPECT_TRUE(*back == c.value);
    }
}

TEST(StoreJson, ReadsWhatOtherWritersProduce) {
    auto v = decodeStoreJson(" { \"k\" : [ 1 , 2.5e1 , \"\\u0041\\u00e9\\ud83d\\ude00\\/\" ] } ");
    ASSERT_TRUE(v.has_value());
    ASSERT_TRUE(v->isMap());
    const auto& list = v->asMap().at("k").asList();
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].asNumber(), 1);
    EXPECT_EQ(list[1].asNumber(), 25);
    EXPECT_EQ(list[2].asString(), "A\xC3\xA9\xF0\x9F\x98\x80/");
}

TEST(StoreJson, RefusesMalformedText) {
    // Besides broken syntax, this holds surrogates without their partner, a raw line break inside
    // a string, and numbers such as 1e3000 that are valid JSON but too large for a double.
    const char* bad[] = {
        "",      "   ",          "nul",     "tru",         "[1,]",         "[1 2]",     "{\"a\" 1}",
        "{a:1}", "{\"a\":1,}",   "\"open",  "\"\\x\"",     "01",           "1.",        ".5",
        "-",     "1e",           "[1] [2]", "\"\\ud800\"", "\"\\udc00x\"", "\"\\u12\"", "\"a\nb\"",
        "NaN",   "[true, false", "1e3000",  "[-1e309]",
    };
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        std::string error;
        EXPECT_FALSE(decodeStoreJson(text, &error).has_value());
        // The message must say where in the text parsing stopped.
        EXPECT_NE(error.find("offset"), std::string::npos) << error;
    }
}

TEST(StoreJson, NestingIsBounded) {
    // Nests lists to exactly the limit, which must still be accepted.
    std::string ok(engine::kMaxStoreJsonDepth, '[');
    ok += std::string(engine::kMaxStoreJsonDepth, ']');
    EXPECT_TRUE(decodeStoreJson(ok).has_value());

    // Far deeper than any stored value: refused instead of exhausting the stack.
    std::string deep(100000, '[');
    deep += std::string(100000, ']');
    std::string error;
    EXPECT_FALSE(decodeStoreJson(deep, &error).has_value());
    EXPECT_NE(error.find("deep"), std::string::npos);
}

TEST(StoreJson, NumbersWithoutJsonFormBecomeNull) {
    EXPECT_EQ(encodeStoreJson(std::numeric_limits<double>::quiet_NaN()), "null");
    // Inside a list the number turns into null instead of being dropped, so the other elements
    // keep their positions.
    EXPECT_EQ(encodeStoreJson(StoreValue::List{std::numeric_limits<double>::infinity()}), "[null]");
}

}  // namespace
