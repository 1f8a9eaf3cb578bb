// The studio's walk over the book's recordings: grouped as a teacher meets them, staying at the
// ends, and counting what is recorded per page and in all.

#include <gtest/gtest.h>

#include "app/studio/RecordingWalk.h"

namespace {

using lumivara::studio::RecordingWalk;

// Builds one plan entry. Page 0 means the recording belongs to no lesson page, and the walk then
// groups it by its source file.
engine::PlannedRecording planned(const std::string& name, int page, const std::string& source) {
    engine::PlannedRecording r;
    r.name = name;
    r.page = page;
    r.source = source;
    return r;
}

// In plan order as the content build might write it: a page after a voice script, a later page
// before an earlier one.
RecordingWalk bookWalk(std::set<std::string> recorded = {}) {
    // Seven recordings forming four groups: three on page 5, one on page 18, one in SndMusk.txt
    // and two in mcAlifSnd_22.txt. The last two stand apart in the plan, so a walk that merely
    // joined neighbours would split them.
    return RecordingWalk(
        {
            planned("mcAlifSnd_22-01", 0, "voice/mcAlifSnd_22.txt"),
            planned("p18_mcSound1-01", 18, "pages/p18.page"),
            planned("p05_mcSound1-01", 5, "pages/p05.page"),
            planned("p05_mcSound1-02", 5, "pages/p05.page"),
            planned("p05_mcSound1-03", 5, "pages/p05.page"),
            planned("mcAlifSnd_22-02", 0, "voice/mcAlifSnd_22.txt"),
            planned("SndMusk", 0, "voice/SndMusk.txt"),
        },
        std::move(recorded));
}

std::vector<std::string> groupTitles(const RecordingWalk& walk) {
    std::vector<std::string> titles;
    for (const auto& group : walk.groups()) {
        titles.push_back(lumivara::studio::groupTitle(group));
    }
    return titles;
}

TEST(RecordingWalk, LessonPagesComeFirstInBookOrderThenTheOtherScriptsByFile) {
    const RecordingWalk walk = bookWalk();
    // SndMusk comes before mcAlifSnd_22 because the file names are ordered by character code,
    // where capitals precede small letters.
    EXPECT_EQ(groupTitles(walk), (std::vector<std::string>{"page 5", "page 18", "voice/SndMusk.txt",
                                                           "voice/mcAlifSnd_22.txt"}));
    EXPECT_EQ(walk.item().name, "p05_mcSound1-01");
    EXPECT_EQ(walk.groups().back().items.size(), 2u) << "a script's recordings stay together";
}

TEST(RecordingWalk, ItemsAndPagesStayAtTheirEnds) {
    RecordingWalk walk = bookWalk();
    // A new walk stands on the first item of the first group, so neither step back has anywhere to
    // go.
    walk.previousItem();
    walk.previousGroup();
    EXPECT_EQ(walk.item().name, "p05_mcSound1-01");
    // Page 5 has three items, so two of these steps move and the other three must leave the walk
    // on the last item.
    for (int i = 0; i < 5; ++i) {
        walk.nextItem();
    }
    EXPECT_EQ(walk.item().name, "p05_mcSound1-03");
    walk.nextGroup();
    EXPECT_EQ(walk.item().name, "p18_mcSound1-01") << "a new page starts at its first item";
    // From page 18, the second of four groups, two steps reach the last group and the remaining
    // three change nothing.
    for (int i = 0; i < 5; ++i) {
        walk.nextGroup();
    }
    EXPECT_EQ(walk.item().name, "mcAlifSnd_22-01");
    walk.goToItem(7);
    EXPECT_EQ(walk.item().name, "mcAlifSnd_22-01") << "an item past the group's end is refused";
    EXPECT_TRUE(walk.goToPage(5));
    // The plan does hold entries with page 0, so the refusal is a rule and not a failed search.
    // The position stays on page 5.
    EXPECT_FALSE(walk.goToPage(0)) << "page 0 is no lesson page";
    EXPECT_EQ(walk.item().name, "p05_mcSound1-01");
}

TEST(RecordingWalk, AnAcceptedTakeCountsOnItsPageAndInAll) {
    // One name from the plan and one unknown to it, to see that the second is reported but not
    // counted.
    RecordingWalk walk = bookWalk({"p05_mcSound1-02", "not_in_the_plan"});
    // The pair is recorded, then planned, for the group the walk stands on, here page 5.
    EXPECT_EQ(walk.groupProgress(), std::make_pair(1, 3));
    walk.markRecorded("p05_mcSound1-03");
    EXPECT_EQ(walk.groupProgress(), std::make_pair(2, 3));
    const engine::RecordingProgress progress = walk.progress();
    // Two of the three names known as recorded are in the plan. The total counts planned
    // recordings, so the unknown name raises neither number.
    EXPECT_EQ(progress.recorded, 2);
    EXPECT_EQ(progress.total, 7);
    EXPECT_EQ(progress.unmatched, std::vector<std::string>{"not_in_the_plan"});
}

}  // namespace
