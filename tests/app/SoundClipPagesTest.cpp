// Sound clip rules on the pages of the fixture primer, where the clip of a real class sits beside
// the pause button, the one-shot channel and the alphabet clip: the rules that need a page, a
// book or none of it, beyond the single clip of SegmentedSoundClipTest.

#include "app/Lumivara.h"
#include "app/timeline/lesson/ItemTap.h"
#include "support/LessonPrimer.h"

namespace {

using lumivara::Lumivara;
using testing_support::Lessons;

TEST_F(Lessons, BababaSnd2PlaysItsTenthSegmentOnceWhileTheNinthRepeats) {
    showPage(15);
    tap("mcCon.mcLesson.btnCon1.btn9");
    wait(2000);
    EXPECT_TRUE(sound1()->isPlaying());
    EXPECT_EQ(sound1()->currentLabel(), "_9");
    tap("mcCon.mcLesson.btnCon1.btn10");
    wait(2000);
    EXPECT_EQ(sound1()->currentFrame(), 100) << "stopped on its tenth end frame";
    EXPECT_FALSE(sound1()->isPlaying());
}

TEST_F(Lessons, AStopAllLoopSilencesTheOneShotAndTheAlphabetAndHidesPauseOnEveryPass) {
    showPage(8);
    wait(1000);                                        // the subtitle's lead-in is over
    engine::Clip* looping = clip("mcCon.mcSubTitle");  // a stop-all loop class
    engine::Clip* alphabet = clip("mcAlifBaTaSnd");
    Lumivara::FRAME_STR = "_1";
    looping->gotoAndPlay("_1");
    for (int pass = 1; pass <= 3; ++pass) {
        find("btnPause")->setVisible(true);
        Lumivara::SndChannel = lumivara::lesson::soundAsset("other").play();
        alphabet->gotoAndPlay("_2");
        waitFrames(10);  // one pass of the 10-frame segment and a little more
        EXPECT_FALSE(pauseShown()) << pass;
        EXPECT_FALSE(Lumivara::SndChannel.playing()) << pass;
        EXPECT_FALSE(alphabet->isPlaying()) << pass;
        EXPECT_TRUE(looping->isPlaying()) << pass << ": and it goes on repeating";
        EXPECT_EQ(looping->currentLabel(), "_1") << pass;
    }
}

TEST_F(Lessons, WithNoBookTheAlphabetAndGameAwareLoopsRepeat) {
    root().gotoAndStop("play");
    ASSERT_EQ(root().book(), nullptr);
    engine::Clip* alphabet = clip("mcAlifBaTaSnd");
    auto circle = library.createAs<engine::Clip>("mcAlifCircle_90");
    root().addChild(circle);
    circle->runPendingEntry();
    Lumivara::LOOPING = true;
    Lumivara::FRAME_STR = "_1";
    for (engine::Clip* c : {alphabet, circle.get()}) {
        c->gotoAndPlay("_1");
    }
    wait(5000);  // past the first end frame (101) more than once
    for (engine::Clip* c : {alphabet, circle.get()}) {
        EXPECT_TRUE(c->isPlaying()) << c->className();
        EXPECT_EQ(c->currentLabel(), "_1") << c->className();
    }
}

TEST_F(Lessons, ALeadInPlaysOnEntryAndThePauseButtonSilencesItForTheVisit) {
    showPage(7);
    engine::Clip* second = clip("mcCon.mcSound2");  // a lead-in class
    waitFrames(4);
    EXPECT_TRUE(second->isPlaying());
    EXPECT_EQ(audible().size(), 1u) << "the lead-in sounds";
    find("btnPause")->setVisible(true);  // as another sound of the page would have shown it
    tap("btnPause");
    EXPECT_EQ(second->currentFrame(), 1);
    wait(2000);
    EXPECT_EQ(second->currentFrame(), 1) << "it does not start again";
    EXPECT_FALSE(second->isPlaying());
    EXPECT_TRUE(audible().empty());
    showPage(5);
    showPage(7);
    waitFrames(2);
    EXPECT_TRUE(clip("mcCon.mcSound2")->isPlaying()) << "until the page is shown anew";
}

TEST_F(Lessons, PageFortySevensOwnEntryLeavesThePauseButtonAndTheAlphabetClipAlone) {
    showPage(46);
    engine::Clip* alphabet = clip("mcAlifBaTaSnd");
    alphabet->gotoAndPlay("_3");
    Lumivara::SndChannel = lumivara::lesson::soundAsset("other").play();
    find("btnPause")->setVisible(true);
    waitFrames(1);
    showPage(47);  // nothing on the fixture's page 47 but the book's own entry
    EXPECT_FALSE(Lumivara::SndChannel.playing()) << "what plays is silenced";
    EXPECT_TRUE(pauseShown());
    EXPECT_TRUE(alphabet->isPlaying()) << "its timeline goes on";
    showPage(48);
    EXPECT_FALSE(pauseShown());
    EXPECT_FALSE(alphabet->isPlaying());
}

}  // namespace
