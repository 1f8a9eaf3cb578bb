/*
 * Holds engine::parseDouble and engine::formatDouble to std::from_chars and std::to_chars, which
 * supply the expected results, so most of them are not written out by hand. Parsing runs over a
 * table of awkward inputs and compares error, stopping place and value. Formatting goes through
 * two small helpers that turn a double into a string, first for chosen edge values and then for
 * seeded random ones. Two further tests use fixed expectations instead: a range that ends inside
 * its string, and a buffer too small for the text.
 */
#include "engine/core/DoubleText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

namespace {

// The desktop's standard library has from_chars for doubles; parseDouble must agree with it on
// every input, stopping at the same place, with the same error, reading the same value.
struct Agreement {
    const char* text;
};

const Agreement kCases[] = {
    {"0"},   {"-0"},   {"42"},       {"-3.25"}, {"1e3"},     {"1E-3"},  {".5"},
    {"5."},  {"1e"},   {"1e+"},      {"12abc"}, {"+1"},      {" 1"},    {"\t1"},
    {""},    {"-"},    {"."},        {"0x10"},  {"-0x10"},   {"1e400"}, {"-1e400"},
    {"inf"}, {"-nan"}, {"infinity"}, {"1,5"},   {"0.1e-5x"}, {"007"},   {"1e-400"},
};

TEST(DoubleTextTest, AgreesWithFromCharsOnEveryCase) {
    for (const auto& c : kCases) {
        const std::string text = c.text;
        const char* first = text.data();
        const char* last = text.data() + text.size();
        // Both start from the same odd value because from_chars leaves its output alone when it
        // finds no number: for "-" the two must still be 7.0, which shows that parseDouble wrote
        // nothing either.
        double expected = 7.0, actual = 7.0;
        const auto want = std::from_chars(first, last, expected);
        const auto got = engine::parseDouble(first, last, actual);
        SCOPED_TRACE("input \"" + text + "\"");
        EXPECT_EQ(got.ec, want.ec);
        // Compared as offsets, which read better in a failure: "12abc" stops at 2, and "1e+" at 1
        // because an exponent without digits is not part of the number.
        EXPECT_EQ(got.ptr - first, want.ptr - first);
        // NaN compares unequal even to itself, so EXPECT_EQ would fail on two matching NaNs.
        if (std::isnan(expected)) {
            EXPECT_TRUE(std::isnan(actual));
        } else {
            EXPECT_EQ(actual, expected);
            // -0.0 == 0.0 holds, so a lost minus sign on "-0" shows up only here.
            EXPECT_EQ(std::signbit(actual), std::signbit(expected));
        }
    }
}

TEST(DoubleTextTest, ReadsOnlyTheGivenRange) {
    // The number ends where the range does, not at the end of the string holding it.
    const std::string text = "12.5e2";
    double v = 0;
    // The range covers "12.5"; reading on into "e2" would give 1250.
    const auto r = engine::parseDouble(text.data(), text.data() + 4, v);
    EXPECT_EQ(r.ec, std::errc{});
    EXPECT_EQ(r.ptr, text.data() + 4);
    EXPECT_EQ(v, 12.5);
}

std::string viaStandard(double v) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    // to_chars writes no terminating NUL, so the string must be built from the returned end.
    return std::string(buf, r.ptr);
}

std::string viaEngine(double v) {
    char buf[64];
    auto r = engine::formatDouble(buf, buf + sizeof buf, v);
    // EXPECT and not ASSERT, since ASSERT returns without a value and does not compile in a
    // function that returns a string.
    EXPECT_EQ(r.ec, std::errc{});
    return std::string(buf, r.ptr);
}

TEST(DoubleTextTest, FormatsAsToCharsDoes) {
    // Ties between fixed and scientific, the edges of each, the extremes of the type.
    const double cases[] = {0.0,
                            -0.0,
                            1.0,
                            -1.0,
                            0.5,
                            0.1,
                            1.0 / 3,
                            100.0,
                            1e5,
                            123456.0,
                            1200000.0,
                            1e20,
                            1e21,
                            1e-4,
                            1e-5,
                            0.00012,
                            2.5e-7,
                            1.7976931348623157e308,
                            5e-324,
                            2.2250738585072014e-308,
                            9007199254740993.0,
                            64.0,
                            1e16,
                            123456789012345680.0,
                            -0.0001,
                            HUGE_VAL,
                            -HUGE_VAL};
    for (double v : cases) {
        EXPECT_EQ(viaEngine(v), viaStandard(v)) << "value " << viaStandard(v);
    }
}

TEST(DoubleTextTest, FormatsRandomBitPatternsAsToCharsDoes) {
    // The fixed seed yields the same bit patterns on each run, so a failure can be repeated.
    std::mt19937_64 bits(20261224);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t pattern = bits();
        double v = 0;
        // Copying raw bits spreads the values over the whole range of exponents, which a uniform
        // distribution of doubles would hardly do.
        std::memcpy(&v, &pattern, sizeof v);
        if (std::isnan(v)) {
            continue;
        }
        ASSERT_EQ(viaEngine(v), viaStandard(v));
    }
    // Values as the app has them: coordinates, sizes and times with a few decimals.
    std::uniform_int_distribution<long long> whole(-10000000, 10000000);
    std::uniform_int_distribution<int> places(0, 8);
    for (int i = 0; i < 20000; ++i) {
        // For example, 1234567 with 3 places gives 1234.567.
        const double v = static_cast<double>(whole(bits)) / std::pow(10.0, places(bits));
        ASSERT_EQ(viaEngine(v), viaStandard(v));
    }
}

TEST(DoubleTextTest, FormatRefusesATooSmallBuffer) {
    char buf[4];
    // "123.25" needs six characters and the buffer has four.
    const auto r = engine::formatDouble(buf, buf + sizeof buf, 123.25);
    EXPECT_EQ(r.ec, std::errc::value_too_large);
}

}  // namespace
