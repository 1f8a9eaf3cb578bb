// The recording plan's file and the progress report made from it: what is recorded per page and
// in all, what still speaks with the synthesiser, and takes named after nothing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/sound/take/RecordingPlan.h"
#include "engine/sound/take/RecordingProgress.h"

namespace {

namespace fs = std::filesystem;
using engine::PlannedRecording;

// Six recordings: three on page 18, one on page 5 and two with page 0, which the report groups by
// their script instead. The order matters: page 18 stands before page 5 and sawaljawab before
// mcAlifSnd_22, so a report that kept the plan's order would fail the progress test.
std::vector<PlannedRecording> samplePlan() {
    return {
        {"p18_mcSound1-01", 18, "pages/p18.page", "", "", {{"ur", "زبر کا سبق"}}},
        {"p18_mcSound1-02", 18, "pages/p18.page", "_1", "بَ", {{"ar", "بَ"}, {"ur", "یہ با ہے"}}},
        {"p18_mcSound1-03", 18, "pages/p18.page", "_2", "تَ", {{"ar", "تَ"}}},
        {"p5_mcSound1-01", 5, "pages/p05.page", "_1", "ا", {{"ar", "أَلِفْ"}}},
        {"sawaljawab", 0, "voice/sawaljawab.txt", "", "", {{"ur", "سوال جواب"}}},
        {"mcAlifSnd_22-01", 0, "voice/mcAlifSnd_22.txt", "_1", "", {{"ar", "أَلِفْ"}}},
    };
}

TEST(RecordingPlan, ReadsBackWhatItWrote) {
    std::vector<PlannedRecording> plan = samplePlan();
    std::vector<std::string> problems;
    const std::vector<PlannedRecording> back =
        engine::parseRecordingPlan(engine::recordingPlanText(plan), problems);
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
    // Must stop the test here: the loop indexes `back` by the plan's positions and would read past
    // the end of a shorter result.
    ASSERT_EQ(back.size(), plan.size());
    for (std::size_t i = 0; i < plan.size(); ++i) {
        EXPECT_EQ(back[i].name, plan[i].name);
        EXPECT_EQ(back[i].page, plan[i].page);
        EXPECT_EQ(back[i].source, plan[i].source);
        EXPECT_EQ(back[i].label, plan[i].label);
        EXPECT_EQ(back[i].printed, plan[i].printed);
        ASSERT_EQ(back[i].parts.size(), plan[i].parts.size()) << plan[i].name;
        for (std::size_t k = 0; k < plan[i].parts.size(); ++k) {
            EXPECT_EQ(back[i].parts[k].language, plan[i].parts[k].language);
            EXPECT_EQ(back[i].parts[k].text, plan[i].parts[k].text);
        }
    }
}

// A tab divides the fields and a newline ends the line, so the writer turns each of them, and the
// bar, into one space. The text therefore comes back changed but in its own field: "a\tb" reads "a
// b", and the bar with its two spaces reads as three spaces.
TEST(RecordingPlan, ASeparatorInsideATextCannotSplitTheLine) {
    const std::vector<PlannedRecording> plan = {
        {"x-01", 3, "pages/p03.page", "_1", "a\tb", {{"ur", "one | two\nthree"}}}};
    std::vector<std::string> problems;
    const auto back = engine::parseRecordingPlan(engine::recordingPlanText(plan), problems);
    ASSERT_EQ(back.size(), 1u);
    EXPECT_EQ(back[0].printed, "a b");
    ASSERT_EQ(back[0].parts.size(), 1u);
    EXPECT_EQ(back[0].parts[0].text, "one   two three");
}

TEST(RecordingPlan, ABadLineIsNamedAndSkippedAndTheRestRead) {
    const std::string text =
        "# comment\n"
        "good-01\t4\tpages/p04.page\t_1\t\tar:بَ\n"
        "short-line\t4\n"
        "bad-page\tfour\tpages/p04.page\t_1\t\tar:x\n"
        "bad-part\t4\tpages/p04.page\t_1\t\tno colon here\n"
        "good-02\t4\tpages/p04.page\t_2\t\t\r\n";
    std::vector<std::string> problems;
    const auto plan = engine::parseRecordingPlan(text, problems);
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[0].name, "good-01");
    EXPECT_EQ(plan[1].name, "good-02");
    // This line ends in \r\n after an empty parts field. The carriage return must not be taken for
    // a part, as it has no colon and the recording would be refused.
    EXPECT_TRUE(plan[1].parts.empty());
    ASSERT_EQ(problems.size(), 3u);
    // `rfind` with position 0 looks only at the start of the string, so this asks whether the
    // problem begins with its line number.
    EXPECT_EQ(problems[0].rfind("3: ", 0), 0u) << problems[0];
    EXPECT_EQ(problems[1].rfind("4: ", 0), 0u) << problems[1];
    EXPECT_EQ(problems[2].rfind("5: ", 0), 0u) << problems[2];
}

TEST(RecordingPlan, AMissingFileSaysToBuildTheContent) {
    std::vector<std::string> problems;
    EXPECT_TRUE(engine::readRecordingPlan("/nonexistent-content", problems).empty());
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("build the content"), std::string::npos);
}

// Three take names go in but only two are in the plan, so 2 of 6 are recorded. The third,
// p18_mcSound1-99, counts towards no total and is kept in `unmatched`, where a misnamed take can
// be noticed.
TEST(RecordingProgress, CountsPerPageAndInAllAndListsTheSynthesised) {
    const engine::RecordingProgress progress = engine::recordingProgress(
        samplePlan(), {"p18_mcSound1-02", "sawaljawab", "p18_mcSound1-99"});
    EXPECT_EQ(progress.recorded, 2);
    EXPECT_EQ(progress.total, 6);
    // Pages by number first, then the recordings of no lesson page by their script.
    ASSERT_EQ(progress.groups.size(), 4u);
    // Pages sort as numbers: as text, "page 18" would come before "page 5". The scripts follow in
    // alphabetical order.
    EXPECT_EQ(progress.groups[0].title, "page 5");
    EXPECT_EQ(progress.groups[1].title, "page 18");
    EXPECT_EQ(progress.groups[2].title, "voice/mcAlifSnd_22.txt");
    EXPECT_EQ(progress.groups[3].title, "voice/sawaljawab.txt");
    EXPECT_EQ(progress.groups[1].recorded, 1);
    EXPECT_EQ(progress.groups[1].total, 3);
    // What page 18 has planned less what is recorded: of -01, -02 and -03 only -02 has a take, so
    // the other two remain, in plan order.
    EXPECT_EQ(progress.groups[1].synthesised,
              (std::vector<std::string>{"p18_mcSound1-01", "p18_mcSound1-03"}));
    EXPECT_EQ(progress.groups[3].recorded, 1);
    EXPECT_EQ(progress.unmatched, std::vector<std::string>{"p18_mcSound1-99"});

    const std::vector<std::string> lines = engine::recordingReportLines(progress, true);
    const auto has = [&](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    };
    EXPECT_TRUE(has("page 18: 1 of 3 recorded"));
    EXPECT_TRUE(has("  synthesised: p18_mcSound1-03"));
    // 6 planned less 2 recorded leaves 4; the unmatched take does not lower the number.
    EXPECT_TRUE(has("in all: 2 of 6 recorded, 4 still spoken by the synthesiser"));
    EXPECT_TRUE(
        has("not used: voice/recorded/p18_mcSound1-99 is named after no recording of "
            "the book"));
    EXPECT_FALSE(has("  synthesised: p18_mcSound1-02"));
}

TEST(RecordingProgress, TheTakesOfAFolderAreItsWaveAndOggFiles) {
    const fs::path folder = fs::path(LUMIVARA_BINARY_DIR) / "recording-progress-test";
    // Files left by a run that broke off would add names to the set compared below, so the folder
    // starts empty.
    fs::remove_all(folder);
    // A folder whose name ends like a wave file: it must not be counted as a take.
    fs::create_directories(folder / "nested.wav");
    for (const char* name : {"a-01.wav", "b.ogg", "c-02.wav.partial", "notes.txt"}) {
        // The temporary stream closes at the end of the statement, so each file is on disk before
        // the folder is read. One letter is no sound, which shows that takes are found by name and
        // not by content.
        std::ofstream(folder / name) << "x";
    }
    // Names come back without their extension, ready to match the plan's. "c-02.wav.partial" ends
    // in .partial, the form an unfinished write leaves behind, and so is no take.
    EXPECT_EQ(engine::recordedTakeNames(folder.string()), (std::set<std::string>{"a-01", "b"}));
    EXPECT_TRUE(engine::recordedTakeNames((folder / "missing").string()).empty());
    fs::remove_all(folder);
}

}  // namespace
