// installClipSound: the clips of a library file that carry `audio` lines sound with their
// frames, a recording in pieces plays each piece from its own frame, and a clip whose
// recording is missing keeps its timeline and stays silent with one log line.

#include <gtest/gtest.h>

#include "SoundWorld.h"

namespace {

using sound_test::codedRecording;
using sound_test::playsFrames;
using sound_test::soundRuns;
using sound_test::SoundWorld;

constexpr long kFrame = 1470;

class LibraryClipSound : public ::testing::Test {
  protected:
    void SetUp() override {
        w.record("talk_rec", codedRecording(40));
        w.record("piece_a", codedRecording(5));
        w.record("piece_b", codedRecording(20, 100));
        w.record("piece_c", codedRecording(5, 200));
        w.library.addFolder(std::string(LUMIVARA_TEST_FIXTURES) + "/sound/library");
        ASSERT_TRUE(w.library.finish()) << ::testing::PrintToString(w.library.errors());
    }
    SoundWorld w;
};

TEST_F(LibraryClipSound, RecordingsAreDecodedWhenThePlayheadNeedsThemAndLetGoWithThePage) {
    auto page = w.show("Page");
    ASSERT_NE(page, nullptr);
    EXPECT_NE(page->childAs<engine::Clip>("mcSound1")->observer(), nullptr);
    EXPECT_NE(page->childAs<engine::Clip>("mcHeadSnd")->observer(), nullptr);
    EXPECT_EQ(page->childAs<engine::Clip>("mcArt")->observer(), nullptr);
    // Both clips play from frame 1 as they are shown: only the pieces sounding there are decoded.
    EXPECT_TRUE(w.sound->library().isLoaded("talk_rec"));
    EXPECT_TRUE(w.sound->library().isLoaded("piece_a"));
    EXPECT_FALSE(w.sound->library().isLoaded("piece_b"));
    page->childAs<engine::Clip>("mcHeadSnd")->gotoAndPlay(15);
    EXPECT_TRUE(w.sound->library().isLoaded("piece_b"));
    EXPECT_FALSE(w.sound->library().isLoaded("piece_c"));
    page.reset();
    w.runtime->stage().removeAllChildren();
    w.sound->update();
    EXPECT_EQ(w.sound->library().loadedCount(), 0u);
}

TEST_F(LibraryClipSound, EachPieceSoundsFromItsOwnFrameAndTheNextPieceCutsInOnTime) {
    auto pieces = w.show("Pieces");  // plays from frame 1 at once: frame k shows at tick k - 1
    w.start();
    w.at(1500);  // past the wrap from frame 40 back to 1 at tick 40
    const auto mono = w.out();
    EXPECT_TRUE(playsFrames(mono, 0, 1, 5));
    EXPECT_TRUE(playsFrames(mono, 11 * kFrame, 101, 108));
    EXPECT_TRUE(playsFrames(mono, 19 * kFrame, 201, 205));
    EXPECT_TRUE(playsFrames(mono, 40 * kFrame, 1, 5));
    const auto runs = soundRuns(mono);
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0], std::make_pair(0L, 5 * kFrame));
    EXPECT_EQ(runs[1], std::make_pair(11 * kFrame, 24 * kFrame));  // b and c back to back
    EXPECT_EQ(runs[2], std::make_pair(40 * kFrame, 45 * kFrame));
}

TEST_F(LibraryClipSound, AJumpIntoAPieceStartsInsideIt) {
    auto pieces = w.show("Pieces");
    w.start();
    w.at(1010);
    pieces->gotoAndPlay(15);
    w.at(1400);
    const auto mono = w.out();
    const long jump = SoundWorld::sampleAt(1010);
    EXPECT_TRUE(playsFrames(mono, jump, 104, 108));  // frames 15-19 of the clip: b's 4th to 8th
    EXPECT_TRUE(playsFrames(mono, jump + 5 * kFrame, 201, 205));
}

TEST_F(LibraryClipSound, AMissingRecordingLeavesTheClipSilentWithOneLogLineAndItsTimelineRuns) {
    sound_test::LogLines log;
    auto clip = w.show("Missing");
    w.start();
    w.at(200);
    EXPECT_EQ(log.count("no_such_recording"), 1);
    EXPECT_EQ(clip->currentFrame(), 7);
    EXPECT_TRUE(soundRuns(w.out()).empty());
}

TEST_F(LibraryClipSound, ClipsMadeAfterTheSoundSystemHasGoneAreSilentAndHarmless) {
    w.sound.reset();
    auto page = w.show("Page");
    ASSERT_NE(page, nullptr);
    page->childAs<engine::Clip>("mcSound1")->gotoAndPlay("_2");
    w.start();
    w.runtime->advance(500);
    EXPECT_EQ(page->childAs<engine::Clip>("mcSound1")->currentFrame(), 20);
}

}  // namespace
