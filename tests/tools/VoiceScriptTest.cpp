// Reading voice scripts: what a teacher writes and every mistake the build points at.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/content_build/VoiceScript.h"

namespace {

using contentbuild::parseVoiceScript;
using contentbuild::VoiceScript;

// Feeds small scripts to parseVoiceScript and checks both what it returns and what it appends to
// the caller's error list. The first tests read valid scripts: a header names a clip or an asset,
// lines with a label or a dash open segments, and plus lines add parts to the segment before them.
// They also pin how recordings and the driving class are named from the header. A table of faulty
// scripts then checks that each yields exactly one message, with the file and, where there is one,
// the line.
TEST(VoiceScript, ReadsSegmentsPartsAndTheFirstSegmentFrame) {
    std::vector<std::string> errors;
    // The text opens with the three bytes of a UTF-8 byte order mark, which must not hide the
    // comment sign that follows it.
    const VoiceScript s = parseVoiceScript(
        "\xEF\xBB\xBF# the heading clip\n"
        "clip mcHeadSnd5_403\n"
        "first-segment-from 1\n"
        "\n"
        "-    ur   یہ سبق حرکات کا ہے\n"
        "_1   ar   بَ\n"
        "+    ur   زبر والی بے\n"
        "_2   ar   بِ\n",
        "voice/head.txt", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(s.kind, VoiceScript::Kind::Clip);
    EXPECT_EQ(s.name, "mcHeadSnd5_403");
    EXPECT_EQ(s.firstSegmentFrom, 1);
    // Four spoken lines make three segments, because the plus line joins _1. This check is fatal
    // since the lines below index the list.
    ASSERT_EQ(s.segments.size(), 3u);
    EXPECT_EQ(s.segments[0].label, "");
    EXPECT_EQ(s.segments[1].label, "_1");
    ASSERT_EQ(s.segments[1].parts.size(), 2u);
    EXPECT_EQ(s.segments[1].parts[1].language, "ur");
    EXPECT_EQ(s.segments[1].parts[1].text, "زبر والی بے");
    // Lines are counted as in the file, from 1, with the comment and the blank line included;
    // otherwise messages would point at the wrong place.
    EXPECT_EQ(s.segments[1].parts[1].line, 7);
    // The index counts from 0 but the name counts from 01, in two digits: segment 2 is recorded as
    // -03.
    EXPECT_EQ(s.pieceName(0), "mcHeadSnd5_403-01");
    EXPECT_EQ(s.pieceName(2), "mcHeadSnd5_403-03");
}

// Without class= the driving class falls back to the clip's own name, as the second script shows.
TEST(VoiceScript, AClipMayNameTheClassThatDrivesItsSymbol) {
    std::vector<std::string> errors;
    const VoiceScript s = parseVoiceScript("clip p18_mcSound1 class=zabar_snd_178\n_1 ar بَ\n",
                                           "pages/p18.page", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(s.name, "p18_mcSound1");
    EXPECT_EQ(s.drivingClass(), "zabar_snd_178");
    EXPECT_EQ(s.pieceName(0), "p18_mcSound1-01");  // recordings follow the symbol
    EXPECT_EQ(parseVoiceScript("clip mcAlifSnd_22\n_1 ar بَ\n", "v", errors).drivingClass(),
              "mcAlifSnd_22");
}

// A dash line and a plus line give one segment of two parts, so the piece takes the bare asset
// name with no number after it.
TEST(VoiceScript, AnAssetIsOneRecordingNamedAfterIt) {
    std::vector<std::string> errors;
    const VoiceScript s =
        parseVoiceScript("asset jazm\n- ur یہ جزم ہے\n+ ar بْ\n", "voice/jazm.txt", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    EXPECT_EQ(s.kind, VoiceScript::Kind::Asset);
    EXPECT_EQ(s.pieceName(0), "jazm");
}

struct ScriptFault {
    const char* name;
    const char* text;
    // A fragment that the message must contain, so the rest of its wording can change without
    // breaking the test.
    const char* fault;
    int line;  // 0: the message names no line
};

class VoiceScriptFaults : public ::testing::TestWithParam<ScriptFault> {};

TEST_P(VoiceScriptFaults, AreReportedWithFileAndLine) {
    const ScriptFault& c = GetParam();
    std::vector<std::string> errors;
    parseVoiceScript(c.text, "voice/x.txt", errors);
    // Exactly one error, so a fault must not set off a second message. That is why rows with a
    // broken segment line also carry a valid _9 line: the clip still has a segment and cannot be
    // reported as having none.
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    const std::string where =
        c.line > 0 ? "voice/x.txt:" + std::to_string(c.line) + ": " : std::string("voice/x.txt: ");
    // Searching backwards from position 0 can only match at the very start, so this tests that the
    // message begins with the file and line.
    EXPECT_EQ(errors[0].rfind(where, 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find(c.fault), std::string::npos) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, VoiceScriptFaults,
    ::testing::Values(
        ScriptFault{"NoHeader", "_1 ar بَا\n", "must start with 'clip NAME'", 1},
        ScriptFault{"Empty", "# nothing yet\n", "the script is empty", 0},
        ScriptFault{"NoSegments", "clip a_1\n", "has no segments", 0},
        ScriptFault{"UnknownLanguage", "clip a_1\n_1 en alif\n_9 ar بَا\n", "must be 'ar'", 2},
        ScriptFault{"NoText", "clip a_1\n_1 ar\n_9 ar بَا\n", "has no text", 2},
        ScriptFault{"LabelTwice", "clip a_1\n_1 ar بَا\n_1 ar تَا\n", "used twice", 3},
        ScriptFault{"ContinuationFirst", "clip a_1\n+ ur ہے\n_9 ar بَا\n", "none comes before it",
                    2},
        ScriptFault{"LabelInAsset", "asset a\n_1 ur ہے\n- ur ہے\n", "played whole", 2},
        ScriptFault{"UnsafeName", "clip ../x\n_1 ar بَا\n", "one name of letters", 1},
        ScriptFault{"BadFirstFrame", "clip a\nfirst-segment-from 3\n_1 ar بَا\n",
                    "takes 1 (a lead-in) or 2", 2},
        ScriptFault{"FirstFrameAfterSegments", "clip a\n_1 ar بَا\nfirst-segment-from 1\n",
                    "before the segments", 3},
        ScriptFault{"BadClassName", "clip a class=../b\n_1 ar بَا\n", "class= needs", 1},
        ScriptFault{"ClassThenMore", "clip a class=b c\n_1 ar بَا\n", "optionally class=", 1},
        ScriptFault{"TwoHeaders", "clip a\nclip b\n_1 ar بَا\n", "given twice", 2},
        ScriptFault{"NotUtf8", "clip a\n_1 ar \xff\xfe\n_9 ar بَا\n", "not valid UTF-8", 2}),
    [](const ::testing::TestParamInfo<ScriptFault>& info) { return std::string(info.param.name); });

}  // namespace
