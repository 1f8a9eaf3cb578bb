// The timeline rules that the app's page and sound classes rely on.

#include <gtest/gtest.h>

#include "engine/display/Clip.h"
#include "engine/display/TextField.h"
#include "support/TestRuntime.h"

namespace {

using engine::Clip;
using testing_support::LogCapture;
using testing_support::World;

// Frame scripts append "class:name@frame" here in the order they run. It is global because the
// library constructs the clips, leaving no place to hand them a trace; tests clear it to look at
// one step alone.
std::vector<std::string> g_trace;

/// A clip class that records its construction and its frame scripts.
class Recorder : public Clip {
  public:
    // Relies on totalFrames() being known already during construction. The name is read when a
    // script runs, not here, so a name given after construction still appears in the trace.
    Recorder() {
        ++constructed;
        for (int f = 1; f <= totalFrames(); ++f) {
            addFrameScript(f, [this, f] {
                g_trace.push_back(className() + ":" + name() + "@" + std::to_string(f));
            });
        }
    }
    int counter = 0;  // state that a kept child must keep
    // Counts constructions across all instances, Stopper's included, so tests compare it before
    // and after a step.
    static inline int constructed = 0;
};

// A Recorder that stays on its first frame until told to move, which lets the tests choose each
// frame change themselves.
class Stopper : public Recorder {
  public:
    Stopper() {
        // This replaces the script Recorder added for frame 1, as "Book:@1" appears just once in
        // the expected trace. It therefore has to record its own line before stopping.
        addFrameScript(1, [this] {
            g_trace.push_back(className() + ":" + name() + "@1");
            stop();
        });
    }
};

// Frame 1 shows pageA and keeper, frame 2 shows keeper, pageB and other, and frame 3 shows no
// children. Each Page brings a Leaf named inner, so making one Page constructs two clips.
const char* kBook = R"(
symbol Book frames=3
  label 2 two
  label 3 three
  child pageA Page frames=1
  child keeper Page frames=1-2
  child pageB Page frames=2
  child other Page frames=2
end
symbol Page frames=1
  child inner Leaf
end
symbol Leaf frames=1
end
)";

class ClipTimeline : public ::testing::Test {
  protected:
    void SetUp() override {
        g_trace.clear();
        Recorder::constructed = 0;
        // The classes must be registered before show() builds the instances, or the clips would
        // not record anything.
        for (const char* c : {"Book", "Page", "Leaf"}) {
            world.library.classes().add<Stopper>(c);
        }
        ASSERT_TRUE(world.load(kBook));
        book = world.show("Book");
        ASSERT_TRUE(book);
    }
    World world;
    std::shared_ptr<Clip> book;
};

TEST_F(ClipTimeline, ParentScriptRunsBeforeNewChildrenThenChildrenInOrderEachBeforeItsOwn) {
    EXPECT_EQ(g_trace, (std::vector<std::string>{"Book:@1", "Page:pageA@1", "Leaf:inner@1",
                                                 "Page:keeper@1", "Leaf:inner@1"}));
    g_trace.clear();
    book->gotoAndStop(2);
    // keeper is present on both frames: kept, so its script does not run again.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"Book:@2", "Page:pageB@1", "Leaf:inner@1",
                                                 "Page:other@1", "Leaf:inner@1"}));
}

TEST_F(ClipTimeline, ChildrenAbsentOnTheNewFrameGoAndReturningMakesThemAfresh) {
    // The raw pointer stays good while keeper lives, on frames 1 and 2; after the move to frame 3
    // it must not be followed.
    auto* keeper = book->childAs<Recorder>("keeper");
    ASSERT_NE(keeper, nullptr);
    keeper->counter = 7;
    auto* firstA = book->childByName("pageA");
    book->gotoAndStop(2);
    EXPECT_EQ(book->childByName("pageA"), nullptr);
    EXPECT_EQ(book->childAs<Recorder>("keeper"), keeper);
    EXPECT_EQ(keeper->counter, 7);
    book->gotoAndStop(3);
    EXPECT_EQ(book->childByName("keeper"), nullptr);
    const int before = Recorder::constructed;
    book->gotoAndStop(1);
    auto* again = book->childAs<Recorder>("keeper");
    ASSERT_NE(again, nullptr);
    // Checks the state and not the address, since a new clip may be given the memory of the old
    // one.
    EXPECT_EQ(again->counter, 0);
    EXPECT_NE(book->childByName("pageA"), nullptr);
    (void)firstA;
    EXPECT_EQ(Recorder::constructed - before, 4);  // pageA, keeper and their leaves
}

TEST_F(ClipTimeline, AuthoredChildrenKeepPlacementOrderBelowCodeAddedOnes) {
    // Added on frame 1, before pageB and other exist. They must still be inserted below it on
    // frame 2, so appending new authored children at the end would fail here.
    book->addChild(std::make_shared<Clip>())->setName("added");
    book->gotoAndStop(2);
    std::vector<std::string> names;
    for (const auto& c : book->children()) {
        names.push_back(c->name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"keeper", "pageB", "other", "added"}));
}

TEST_F(ClipTimeline, GotoToTheShownFrameRunsNothing) {
    book->gotoAndStop(2);
    g_trace.clear();
    auto* pageB = book->childByName("pageB");
    book->gotoAndStop(2);
    book->gotoAndStop("two");
    EXPECT_TRUE(g_trace.empty());
    EXPECT_EQ(book->childByName("pageB"), pageB);
    // The frame is unchanged, so no script runs, but the play state still switches from stopped to
    // playing.
    book->gotoAndPlay(2);
    EXPECT_TRUE(g_trace.empty());
    EXPECT_TRUE(book->isPlaying());
}

TEST_F(ClipTimeline, UnknownLabelChangesNothingAndLogsOneLine) {
    LogCapture log;
    book->gotoAndStop(2);
    g_trace.clear();
    book->gotoAndPlay("nowhere");
    EXPECT_EQ(book->currentFrame(), 2);
    // gotoAndPlay must look up the label before it starts playback; otherwise a misspelt label
    // would set a stopped clip running.
    EXPECT_FALSE(book->isPlaying());
    EXPECT_TRUE(g_trace.empty());
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("nowhere"), std::string::npos);
}

TEST_F(ClipTimeline, LabelsNameTheirFrameOrTheLastOneBefore) {
    // The first label sits on frame 2, so frame 1 has none at or before it and gives an empty
    // string.
    EXPECT_EQ(book->currentLabel(), "");
    book->gotoAndStop("three");
    EXPECT_EQ(book->currentFrame(), 3);
    EXPECT_EQ(book->currentLabel(), "three");
    EXPECT_EQ(book->currentFrameLabel(), "three");
    book->prevFrame();
    EXPECT_EQ(book->currentLabel(), "two");
    book->prevFrame();
    EXPECT_EQ(book->currentLabel(), "");
    book->prevFrame();  // already at the first frame
    EXPECT_EQ(book->currentFrame(), 1);
}

// The script of frame 3 runs nested inside that of frame 2: 2 is recorded, then 30 by the inner
// script, then 3 as the current frame once the inner goto has returned.
TEST_F(ClipTimeline, GotoInsideAFrameScriptTakesEffectBeforeItReturns) {
    std::vector<int> seen;
    book->addFrameScript(2, [&] {
        seen.push_back(2);
        book->gotoAndStop(3);
        seen.push_back(book->currentFrame());
    });
    book->addFrameScript(3, [&] { seen.push_back(30); });
    book->gotoAndStop(2);
    EXPECT_EQ(seen, (std::vector<int>{2, 30, 3}));
    // pageB belongs to frame 2 alone. Children are made after the parent's script, so the outer
    // goto must notice that the script moved the clip on and not place the children of frame 2.
    EXPECT_EQ(book->childByName("pageB"), nullptr);
}

TEST(ClipPlayback, PlayingClipWrapsAndATimeJumpVisitsEveryFrame) {
    World world;
    // Recorder and not Stopper, so that the clip keeps playing.
    world.library.classes().add<Recorder>("Loop");
    ASSERT_TRUE(world.load("symbol Loop frames=4\nend\n"));
    g_trace.clear();
    auto loop = world.show("Loop");
    world.runtime->start();
    world.runtime->advance(1000);    // 30 ticks in one jump
    ASSERT_EQ(g_trace.size(), 31u);  // the first showing plus 30 arrivals
    for (std::size_t i = 0; i < g_trace.size(); ++i) {
        // Visit 0 is the first showing. The clip wraps after four frames, so visit 4 is frame 1
        // again and visit 30, the last, is frame 3.
        EXPECT_EQ(g_trace[i], "Loop:@" + std::to_string(i % 4 + 1)) << "visit " << i;
    }
    EXPECT_EQ(world.runtime->tickCount(), 30u);
}

TEST(ClipPlayback, ClipRemovedByAnEarlierClipInTheSameTickDoesNotMove) {
    World world;
    ASSERT_TRUE(
        world.load("symbol Host frames=2\n  child a Blink\n  child b Blink\nend\n"
                   "symbol Blink frames=5\nend\n"));
    auto host = world.show("Host");
    // Keeps the host on frame 1, so that only the two children move.
    host->stop();
    auto* a = host->childAs<Clip>("a");
    // Holds a shared_ptr because the removal would otherwise leave b without an owner, and its
    // frame is read afterwards.
    auto b = std::static_pointer_cast<Clip>(host->childByName("b")->self());
    a->addFrameScript(2, [&] { host->removeChild(b.get()); });
    world.runtime->start();
    // Just over one tick at 30 ticks a second (33.3 ms): a reaches frame 2 and removes b before b
    // has had its turn.
    world.runtime->advance(34);
    EXPECT_EQ(a->currentFrame(), 2);
    EXPECT_EQ(b->currentFrame(), 1);
}

TEST(ClipPlayback, ScriptsAddedOnFrameOneOfACodeMadeClipRunOnItsEntry) {
    World world;
    ASSERT_TRUE(world.load("symbol Two frames=2\nend\n"));
    int runs = 0;
    // Creating the clip does not run its entry, which is what leaves time to add a script for
    // frame 1.
    auto clip = world.library.createAs<Clip>("Two");
    clip->addFrameScript(1, [&] { ++runs; });
    world.runtime->stage().addChild(clip);
    clip->runPendingEntry();
    clip->runPendingEntry();  // only once
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(clip->isPlaying());
}

}  // namespace
