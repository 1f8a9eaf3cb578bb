// Where a sound clip's segments go: every segment ends on its end frame, fixed end frames are
// kept exactly, a tap on a label hears the voice at once and nothing of another segment is
// ever played.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/content_build/SegmentLayout.h"

namespace {

using contentbuild::ClipLayout;
using contentbuild::LayoutRules;
using contentbuild::layOutSegments;
using contentbuild::PlacedSegment;
using contentbuild::rulesFor;
using Fit = PlacedSegment::Fit;

// Runs layOutSegments on a table of clips and compares the start frame, end frame and fit of each
// segment with worked numbers, then checks rules that hold whatever the numbers are. A piece of n
// frames that starts on frame s ends on frame s + n, and the next label comes no earlier than the
// frame after that. Fixed end frames pull a segment's start later or force its piece to be padded
// or shortened. Separate tests cover fixed ends that leave no frame for a segment and the way
// rulesFor turns a clip's known end frames into such rules.
struct LayoutCase {
    // Becomes the last part of the test's name, so gtest needs it to be unique in the table and
    // made of letters, digits and underscores.
    const char* name;
    std::vector<int> natural;
    LayoutRules rules;
    std::vector<int> expectedStarts;
    std::vector<int> expectedEnds;
    std::vector<Fit> expectedFits;
};

// Returns the list as it came. It only gives the braces a type, so that a row can mix frame
// numbers with std::nullopt for an end frame that is free.
std::vector<std::optional<int>> fixed(std::vector<std::optional<int>> ends) {
    return ends;
}

class SegmentLayouts : public ::testing::TestWithParam<LayoutCase> {};

TEST_P(SegmentLayouts, PlaceEachSegmentToEndOnItsEndFrame) {
    const LayoutCase& c = GetParam();
    const ClipLayout layout = layOutSegments(c.natural, c.rules);
    // Stops here on a problem, because the checks below index the segments. The message is
    // evaluated only on failure, so front() is never called on an empty list.
    ASSERT_TRUE(layout.problems.empty()) << layout.problems.front();
    // Has to be fatal too: c.natural[k] is read below with an index that runs over the laid out
    // segments.
    ASSERT_EQ(layout.segments.size(), c.natural.size());
    std::vector<int> starts, ends;
    std::vector<Fit> fits;
    for (const PlacedSegment& s : layout.segments) {
        starts.push_back(s.startFrame);
        ends.push_back(s.endFrame);
        fits.push_back(s.fit);
    }
    EXPECT_EQ(starts, c.expectedStarts);
    EXPECT_EQ(ends, c.expectedEnds);
    EXPECT_EQ(fits, c.expectedFits);
    // The clip is exactly as long as its last end frame; no frames trail behind it.
    EXPECT_EQ(layout.totalFrames, c.expectedEnds.back());

    for (std::size_t k = 0; k < layout.segments.size(); ++k) {
        const PlacedSegment& s = layout.segments[k];
        // The piece fills its segment exactly: the voice starts on the label frame and runs up
        // to the end frame, where the clip stops.
        EXPECT_EQ(s.startFrame + s.pieceFrames, s.endFrame) << "segment " << k + 1;
        // Padded and shortened pieces differ from their recording's length by design, so only a
        // natural fit is held to it.
        if (s.fit == Fit::Natural) {
            EXPECT_EQ(s.pieceFrames, c.natural[k]) << "segment " << k + 1;
        }
        // Frame 1 is the start rule's, unless the clip is a lead-in.
        EXPECT_GE(s.startFrame, c.rules.firstSegmentFrom == 1 ? 1 : 2);
        if (k > 0) {
            // The next label comes after the end frame, so no segment plays into another.
            EXPECT_GT(s.startFrame, layout.segments[k - 1].endFrame) << "segment " << k + 1;
        }
        // The list may be shorter than the clip (it is empty when all ends are free) and may hold
        // empty entries, so the size is tested before the entry and the entry before its value.
        if (k < c.rules.fixedEnds.size() && c.rules.fixedEnds[k]) {
            EXPECT_EQ(s.endFrame, *c.rules.fixedEnds[k]) << "fixed end frame moved";
        }
    }
}

// With free ends, 10 frames from frame 2 end on 12, the next label is 13, and 5 frames end on 18.
// A fixed end counts backwards: 101 - 10 puts the label on 91. A 30-frame recording due to end on
// 21 would start before frame 2, so it is held to 2 and cut to 19 frames. In the last row three
// segments share frames 2 to 33: 31 frames less the two steps to the next labels leave 29, split
// 10, 10 and 9.
INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentLayouts,
    ::testing::Values(LayoutCase{"FreeEndFramesFollowTheRecordings",
                                 {10, 5, 20},
                                 {},
                                 {2, 13, 19},
                                 {12, 18, 39},
                                 {Fit::Natural, Fit::Natural, Fit::Natural}},
                      LayoutCase{"LeadInStartsOnFrameOne",
                                 {10, 5},
                                 {1, {}},
                                 {1, 12},
                                 {11, 17},
                                 {Fit::Natural, Fit::Natural}},
                      LayoutCase{"EveryEndFrameFixedMovesEachLabelLate",
                                 {10, 5, 20},
                                 {0, fixed({101, 295, 488})},
                                 {91, 290, 468},
                                 {101, 295, 488},
                                 {Fit::Natural, Fit::Natural, Fit::Natural}},
                      LayoutCase{"FirstAndLastFixedTheMiddleFollows",
                                 {10, 5, 6, 20},
                                 {0, fixed({50, std::nullopt, std::nullopt, 200})},
                                 {40, 51, 57, 180},
                                 {50, 56, 63, 200},
                                 {Fit::Natural, Fit::Natural, Fit::Natural, Fit::Natural}},
                      LayoutCase{"PinnedLeadInIsPaddedToItsFixedEnd",
                                 {10, 5},
                                 {1, fixed({78, 204})},
                                 {1, 199},
                                 {78, 204},
                                 {Fit::Padded, Fit::Natural}},
                      LayoutCase{"SegmentPlayedFromFrameTwoIsPadded",
                                 {10, 5},
                                 {2, fixed({40, 60})},
                                 {2, 55},
                                 {40, 60},
                                 {Fit::Padded, Fit::Natural}},
                      LayoutCase{"TooLongForItsFixedFrameIsShortened",
                                 {30, 5},
                                 {0, fixed({21, 40})},
                                 {2, 35},
                                 {21, 40},
                                 {Fit::Shortened, Fit::Natural}},
                      LayoutCase{"SegmentsBeforeAFixedFrameShrinkTogether",
                                 {20, 20, 20},
                                 {0, fixed({std::nullopt, std::nullopt, 33})},
                                 {2, 13, 24},
                                 {12, 23, 33},
                                 {Fit::Shortened, Fit::Shortened, Fit::Shortened}}),
    [](const ::testing::TestParamInfo<LayoutCase>& info) { return std::string(info.param.name); });

TEST(SegmentLayout, ReportsFixedEndFramesThatLeaveNoRoom) {
    LayoutRules rules;
    // The first segment ends on 10, so the second label can come on 11 at the earliest. That is
    // also its end frame, which leaves it 0 frames to play in.
    rules.fixedEnds = {10, 11};
    const ClipLayout layout = layOutSegments({5, 5}, rules);
    ASSERT_EQ(layout.problems.size(), 1u);
    EXPECT_NE(layout.problems[0].find("end frame 11 leaves no room"), std::string::npos)
        << layout.problems[0];
}

// Three outcomes by input: a full list of end frames fixes each one, an empty list fixes just the
// first and last (10 and 30) and leaves the middle free, and differing counts (4 against 3) fix
// nothing even though a list is given.
TEST(SegmentLayout, RulesFixEveryFrameOnlyFirstAndLastOrNothingOnACountMismatch) {
    const LayoutRules all = rulesFor(3, 3, 10, 30, {10, 20, 30}, 0);
    EXPECT_EQ(all.fixedEnds, (std::vector<std::optional<int>>{10, 20, 30}));
    const LayoutRules ends = rulesFor(3, 3, 10, 30, {}, 1);
    EXPECT_EQ(ends.fixedEnds, (std::vector<std::optional<int>>{10, std::nullopt, 30}));
    EXPECT_EQ(ends.firstSegmentFrom, 1);
    // The validator reports a count that differs; the build keeps the recordings' own frames.
    EXPECT_TRUE(rulesFor(4, 3, 10, 30, {10, 20, 30}, 0).fixedEnds.empty());
}

}  // namespace
