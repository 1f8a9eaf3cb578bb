// Recordings bound to a clip's frames, driven by a real runtime on virtual time: a segment is
// heard from its label to its end frame exactly, a loop joins seamlessly, a jump starts the
// audio at the frame jumped to, the global stop silences everything at once and a clip that
// plays on is heard again from its next frame, and a page's recording lives as long as its clip.

#include <gtest/gtest.h>

#include <ostream>

#include "SoundWorld.h"
#include "engine/sound/SoundReport.h"

namespace {

using sound_test::codedRecording;
using sound_test::playsFrames;
using sound_test::SegmentClip;
using sound_test::soundRuns;
using sound_test::SoundWorld;

// Talk: segment "_2" runs from frame 10 to its end frame 20, "_3" from 30 to 40. The book stops
// on its first frame, which holds the talk clip; the root holds the book.
constexpr const char* kLibrary = R"(
symbol Talk frames=60
  label 10 _2
  label 30 _3
  audio talk_rec
  data endFrames 20,40,60
end
symbol Book frames=2
  child mcSound1 Talk frames=1
end
symbol Root frames=1
  child mcCon Book
end
)";

// Tick n shows its frame at n / 30 s; tick 30 is at 1000 ms, sample 44100.
constexpr long kTick30 = 44100;
constexpr long kFrame = 1470;

class ClipSound : public ::testing::Test {
  protected:
    void SetUp() override {
        w.record("talk_rec", codedRecording(60));
        w.library.classes().add<SegmentClip>("Book");
        ASSERT_TRUE(w.load(kLibrary)) << ::testing::PrintToString(w.library.errors());
        root = w.show("Root");
        ASSERT_NE(root, nullptr);
        book = root->childAs<engine::Clip>("mcCon");
        ASSERT_NE(book, nullptr);
        talk = book->childAs<engine::Clip>("mcSound1");
        ASSERT_NE(talk, nullptr);
        w.start();
    }
    std::vector<std::string> audible() {
        return engine::describeAudibleSounds(*w.sound, root.get());
    }

    SoundWorld w;
    std::shared_ptr<engine::Clip> root;
    engine::Clip* book = nullptr;
    engine::Clip* talk = nullptr;
};

struct TapCase {
    const char* name;
    double offsetMs;  // after the tick at 1000 ms
};

void PrintTo(const TapCase& c, std::ostream* os) {
    *os << c.name << " (+" << c.offsetMs << " ms)";
}

class SegmentTimes : public ClipSound, public ::testing::WithParamInterface<TapCase> {};

TEST_P(SegmentTimes, SoundFromTheLabelToTheEndFrameExactlyToTheSample) {
    const double tap = 1000 + GetParam().offsetMs;
    w.at(tap);
    EXPECT_TRUE(soundRuns(w.out()).empty()) << "a still clip is silent";
    talk->gotoAndPlay("_2");
    w.at(1200);
    EXPECT_EQ(audible(), std::vector<std::string>{"clip mcCon.mcSound1 " +
                                                  std::to_string(talk->currentFrame())});
    w.at(2000);
    EXPECT_EQ(talk->currentFrame(), 20);
    EXPECT_FALSE(talk->isPlaying());
    EXPECT_TRUE(audible().empty());

    const auto mono = w.out();
    const long start = SoundWorld::sampleAt(tap);
    const auto runs = soundRuns(mono);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, start);
    // Frames 10 to 19, whole: nothing of the end frame, nothing lost at a start between ticks.
    EXPECT_EQ(runs[0].second, start + 10 * kFrame);
    EXPECT_TRUE(playsFrames(mono, start, 10, 19));
}

INSTANTIATE_TEST_SUITE_P(Sound, SegmentTimes,
                         ::testing::Values(TapCase{"OnATick", 0}, TapCase{"MidFrame", 10},
                                           TapCase{"JustBeforeTheNextTick", 33}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipSound, OnATickTheAudioIsOnThePlayheadAndEndsOnTheEndFramesTick) {
    w.at(1000);
    talk->gotoAndPlay("_2");
    w.at(2000);
    // Frame 20 came with tick 40, at sample 40 * 1470.
    EXPECT_EQ(soundRuns(w.out()).at(0), std::make_pair(kTick30, 40 * kFrame));
}

TEST_F(ClipSound, ALoopingSegmentRepeatsWithoutAGapUntilTheLoopIsSwitchedOff) {
    SegmentClip::loopLabel = "_2";
    const double tap = 1010;  // between ticks: the audio runs behind the playhead throughout
    w.at(tap);
    talk->gotoAndPlay("_2");
    w.at(tap + 3 * 333.34 + 100);  // three passes and a bit
    SegmentClip::loopLabel.clear();
    w.at(3000);  // the pass in progress finishes; then the clip stays stopped
    EXPECT_FALSE(talk->isPlaying());

    const auto mono = w.out();
    const long start = SoundWorld::sampleAt(tap);
    const auto runs = soundRuns(mono);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, start);
    EXPECT_EQ(runs[0].second, start + 4 * 10 * kFrame);
    for (int pass = 0; pass < 4; ++pass) {
        EXPECT_TRUE(playsFrames(mono, start + pass * 10 * kFrame, 10, 19)) << "pass " << pass;
    }
}

TEST_F(ClipSound, StoppingTheClipSilencesIt) {
    w.at(1000);
    talk->gotoAndPlay("_2");
    w.at(1110);
    talk->stop();
    w.at(2000);
    const auto runs = soundRuns(w.out());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], std::make_pair(kTick30, SoundWorld::sampleAt(1110)));
    EXPECT_TRUE(audible().empty());
}

TEST_F(ClipSound, GlobalStopSilencesAtOnceAndThePlayingClipIsHeardFromItsNextFrame) {
    w.at(1000);
    talk->gotoAndPlay("_2");
    w.at(1150);  // frame 14 shows (from tick 34 at 1133.3 ms)
    w.sound->stopAll();
    EXPECT_TRUE(audible().empty());
    EXPECT_TRUE(talk->isPlaying()) << "the global stop halts no timeline";
    w.at(2000);
    EXPECT_EQ(talk->currentFrame(), 20);

    const auto mono = w.out();
    const auto runs = soundRuns(mono);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], std::make_pair(kTick30, SoundWorld::sampleAt(1150)));
    // Tick 35 shows frame 15, and its recording sounds from its first sample.
    EXPECT_EQ(runs[1], std::make_pair(35 * kFrame, 40 * kFrame));
    EXPECT_TRUE(playsFrames(mono, 35 * kFrame, 15, 19));
}

TEST_F(ClipSound, GlobalStopDoesNotBringBackAClipThatHasStopped) {
    w.at(1000);
    talk->gotoAndPlay("_2");
    w.at(1100);
    talk->stop();
    w.sound->stopAll();
    w.at(1500);
    talk->play();  // heard again only when something plays it
    w.at(1600);
    const auto runs = soundRuns(w.out());
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].second, SoundWorld::sampleAt(1100));
    EXPECT_EQ(runs[1].first, SoundWorld::sampleAt(1500));
}

struct GotoCase {
    const char* name;
    void (*jump)(engine::Clip&);
    int first, last;  // the recording frames heard from the jump on; 0: silence
};

void PrintTo(const GotoCase& c, std::ostream* os) {
    *os << c.name;
}

class GotoWhilePlaying : public ClipSound, public ::testing::WithParamInterface<GotoCase> {};

TEST_P(GotoWhilePlaying, StartsTheAudioAtTheFrameJumpedTo) {
    const GotoCase& c = GetParam();
    w.at(1000);
    talk->gotoAndPlay("_2");
    w.at(1110);  // frame 13, a third of the way through
    c.jump(*talk);
    w.at(2500);

    const auto mono = w.out();
    const long jump = SoundWorld::sampleAt(1110);
    ASSERT_TRUE(playsFrames(mono, kTick30, 10, 12));
    EXPECT_EQ(sound_test::codedFrame(mono.at(static_cast<std::size_t>(jump - 1))), 13);
    const auto runs = soundRuns(mono);
    ASSERT_EQ(runs.size(), 1u);
    if (c.first == 0) {
        EXPECT_EQ(runs[0].second, jump);
        return;
    }
    EXPECT_TRUE(playsFrames(mono, jump, c.first, c.last));
    EXPECT_EQ(runs[0].second, jump + (c.last - c.first + 1) * kFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Sound, GotoWhilePlaying,
    ::testing::Values(
        GotoCase{"PlayFromAFrame", [](engine::Clip& c) { c.gotoAndPlay(32); }, 32, 39},
        GotoCase{"PlayFromALabel", [](engine::Clip& c) { c.gotoAndPlay("_3"); }, 30, 39},
        GotoCase{"BackwardsInTheSameSegment", [](engine::Clip& c) { c.gotoAndPlay(11); }, 11, 19},
        GotoCase{"ShowAFrameAndStop", [](engine::Clip& c) { c.gotoAndStop(32); }, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipSound, TheRecordingIsDecodedWhenItsPageIsShownAndFreedWhenThePageIsLeft) {
    auto& library = w.sound->library();
    EXPECT_TRUE(library.isLoaded("talk_rec")) << "decoded with the clip, before any tap";
    w.at(1000);
    talk->gotoAndPlay("_2");
    w.at(1100);
    book->gotoAndStop(2);  // the page goes, and its clip with it
    talk = nullptr;
    w.at(1200);
    EXPECT_FALSE(library.isLoaded("talk_rec"));
    EXPECT_TRUE(audible().empty());
    const auto runs = soundRuns(w.out());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].second, SoundWorld::sampleAt(1100));

    book->gotoAndStop(1);
    EXPECT_TRUE(library.isLoaded("talk_rec"));
}

TEST_F(ClipSound, AClipThatLivesOnKeepsItsRecordingLoadedAfterItsSoundHasEnded) {
    w.at(1000);
    talk->gotoAndPlay("_2");
    w.at(20000);
    EXPECT_TRUE(audible().empty());
    EXPECT_TRUE(w.sound->library().isLoaded("talk_rec"));
}

TEST_F(ClipSound, TheReportListsClipsByPathAndFrameAndAssetsByNameOldestFirst) {
    w.record("intro", std::vector<std::int16_t>(44100, 100));
    w.at(1000);
    w.sound->sound("intro").play();
    talk->gotoAndPlay("_2");
    w.at(1070);  // two ticks on
    EXPECT_EQ(audible(), (std::vector<std::string>{"asset intro", "clip mcCon.mcSound1 12"}));
    w.at(3000);
    EXPECT_TRUE(audible().empty());
}

TEST(SoundReport, NamesEachClipByItsAutomationPath) {
    auto root = std::make_shared<engine::Clip>();
    auto stage = std::make_shared<engine::Clip>();
    stage->addChild(root);
    auto named = std::make_shared<engine::Clip>();
    named->setName("mcSound1");
    auto twin = std::make_shared<engine::Clip>();
    twin->setName("mcSound1");  // found by name is the first one, so this one goes by index
    auto unnamed = std::make_shared<engine::Clip>();
    root->addChild(named);
    root->addChild(twin);
    named->addChild(unnamed);
    auto outside = std::make_shared<engine::Clip>();
    outside->setName("mcCredits");
    stage->addChild(outside);

    EXPECT_EQ(engine::automationPath(root.get(), root.get()), "root");
    EXPECT_EQ(engine::automationPath(root.get(), named.get()), "mcSound1");
    EXPECT_EQ(engine::automationPath(root.get(), twin.get()), "#1");
    EXPECT_EQ(engine::automationPath(root.get(), unnamed.get()), "mcSound1.#0");
    EXPECT_EQ(engine::automationPath(root.get(), outside.get()), "?.mcCredits");
}

}  // namespace
