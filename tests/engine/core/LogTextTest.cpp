/*
 * Runs engine::printableForLog over a table of labelled inputs: well-formed UTF-8 text must come
 * back byte for byte, while control characters and malformed sequences must come back as \x and
 * two lowercase hex digits per byte.
 */
#include "engine/core/LogText.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* label;
    // A std::string, so that it can hold a NUL: that case passes its length, 4, to keep the "y"
    // behind it.
    std::string in;
    std::string out;
};

TEST(LogText, KeepsReadableTextAndEscapesWhatCouldBreakALineOrDriveATerminal) {
    const Case cases[] = {
        {"plain", "APPID = 123", "APPID = 123"},
        {"Urdu and Arabic", "\xDB\x8C\xDB\x81 \xD8\xA8\xD9\x8E", "\xDB\x8C\xDB\x81 \xD8\xA8\xD9\x8E"},
        {"a line break and a tab", "a\nb\tc\r", "a\\x0ab\\x09c\\x0d"},
        {"an escape sequence", "\x1b[2J\x1b]0;title\x07", "\\x1b[2J\\x1b]0;title\\x07"},
        {"delete and NUL", std::string("x\x7f\0y", 4), "x\\x7f\\x00y"},
        {"C1 control as UTF-8 (CSI)", "\xC2\x9B" "31m", "\\xc2\\x9b31m"},
        {"a stray continuation byte and a cut sequence", "\x80 \xD8", "\\x80 \\xd8"},
        {"overlong slash and a surrogate", "\xC0\xAF \xED\xA0\x80", "\\xc0\\xaf \\xed\\xa0\\x80"},
        {"four bytes kept, past U+10FFFF not", "\xF0\x9F\x93\x96 \xF4\x90\x80\x80",
         "\xF0\x9F\x93\x96 \\xf4\\x90\\x80\\x80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(engine::printableForLog(c.in), c.out) << c.label;
    }
}

}  // namespace
