// Sound clips: start rules on frame 1 and end rules on each end frame, read against the shared
// LOOPING, FRAME_STR and the book's page.

#include "app/Lumivara.h"
#include "app/timeline/sound/SegmentedSoundClip.h"
#include "engine/library/SymbolLibrary.h"
#include "support/ShellFixture.h"

namespace {

using app_testing::ShellFixture;
using lumivara::EndRule;
using lumivara::Lumivara;
using lumivara::SegmentedSoundClip;
using lumivara::SoundClipRecord;
using lumivara::StartRule;

// Three segments of six frames each: 5 to 10, 15 to 20 and 25 to 30. Frames 31 to 40 leave room to
// run on, so a missed last end frame would show.
constexpr const char* kClipText = R"(
symbol TestSnd frames=40
  label 5 _1
  label 15 _2
  label 25 _3
  data endFrames 10,20,30
end
)";

class SoundClipRules : public ShellFixture {
  protected:
    /// A clip of the fixture symbol driven by `record`, placed on the root.
    SegmentedSoundClip& make(StartRule start, EndRule rule,
                             std::vector<std::pair<int, EndRule>> exceptions = {}) {
        // The numbers are the count of end frames, then the first and the last of them, matching
        // the data line of the fixture symbol.
        record = SoundClipRecord{"TestSnd", start, rule, 3, 10, 30, std::move(exceptions), {}};
        // The library is filled only once. The factory reads the record member each time it makes
        // a clip, so a later call with other rules still gets a clip with those rules.
        if (!loaded) {
            library.addText(kClipText, "clips.lib");
            library.classes().add("TestSnd",
                                  [this] { return std::make_shared<SegmentedSoundClip>(record); });
            loaded = library.finish();
        }
        EXPECT_TRUE(loaded);
        auto made = library.createAs<SegmentedSoundClip>("TestSnd");
        made->setName("mcTestSnd");
        root().addChild(made);
        // Applies the start rule at once, so the clip is already waiting or playing when the
        // caller gets it.
        made->runPendingEntry();
        // The root's child list now owns the clip, so the reference holds only until the clip is
        // removed.
        return *made;
    }
    /// Plays segment `label` as a tap does and waits `frames` frames.
    void playAndWait(engine::Clip& clip, const std::string& label, int frames) {
        // Set before the clip plays, because an end rule reads it to find the label to return to.
        Lumivara::FRAME_STR = label;
        clip.gotoAndPlay(label);
        // Turns frames into milliseconds at 30 frames a second: 5 frames are about 167 ms.
        wait(frames * 1000.0 / 30);
    }

    // Declared before the library, whose factory refers to it, and therefore destroyed after it.
    SoundClipRecord record;
    engine::SymbolLibrary library;
    bool loaded = false;
};

TEST_F(SoundClipRules, EndFramesComeFromTheContentUnlessTheCodeFixesThem) {
    auto& clip = make(StartRule::Still, EndRule::PlainLoop);
    EXPECT_EQ(clip.endFrames(), (std::vector<int>{10, 20, 30}));
    // The timeline still offers 10, 20 and 30; the list in the record must win over it.
    SoundClipRecord fixed{"X", StartRule::Still, EndRule::PlainLoop, 2, 7, 9, {}, {7, 9}};
    EXPECT_EQ(SegmentedSoundClip::resolveEndFrames(fixed, clip.timeline()),
              (std::vector<int>{7, 9}));
}

TEST_F(SoundClipRules, AStillStartWaitsOnFrameOne) {
    auto& clip = make(StartRule::Still, EndRule::PlainLoop);
    wait(500);
    EXPECT_EQ(clip.currentFrame(), 1);
    EXPECT_FALSE(clip.isPlaying());
}

TEST_F(SoundClipRules, ALeadInPlaysToItsFirstEndFrameOnceAndNotAgainAfterARewind) {
    auto& clip = make(StartRule::LeadIn, EndRule::PlainLoop);
    EXPECT_TRUE(clip.isPlaying());
    // About 30 frames, far more than the way from frame 1 to 10, so a lead-in that repeated or ran
    // on would be noticed.
    wait(1000);
    EXPECT_EQ(clip.currentFrame(), 10) << "its first end frame is a plain stop, even looping";
    EXPECT_FALSE(clip.isPlaying());
    // Arriving on frame 1 a second time must not start the lead-in again.
    clip.gotoAndStop(1);
    wait(500);
    EXPECT_EQ(clip.currentFrame(), 1);
    EXPECT_FALSE(clip.isPlaying());
}

TEST_F(SoundClipRules, WithLoopingOnASegmentRepeatsFromFrameStr) {
    Lumivara::LOOPING = true;
    auto& clip = make(StartRule::Still, EndRule::PlainLoop);
    playAndWait(clip, "_2", 5);  // frames 15..20, then again from 15
    EXPECT_TRUE(clip.isPlaying());
    // Some 30 further frames make about five passes of this six-frame segment, so the clip has met
    // its end frame several times.
    wait(1000);
    EXPECT_GE(clip.currentFrame(), 15);
    EXPECT_LE(clip.currentFrame(), 20) << "never past the segment's end frame";
    EXPECT_TRUE(clip.isPlaying());
}

TEST_F(SoundClipRules, WithLoopingOffASegmentPlaysOnceAndTurningItOffEndsThePassInProgress) {
    Lumivara::LOOPING = false;
    auto& clip = make(StartRule::Still, EndRule::PlainLoop);
    playAndWait(clip, "_1", 30);
    EXPECT_EQ(clip.currentFrame(), 10);
    EXPECT_FALSE(clip.isPlaying());

    Lumivara::LOOPING = true;
    // Seven frames are one more than the segment holds, so the clip should be in its second pass
    // when looping is turned off.
    playAndWait(clip, "_3", 7);
    Lumivara::LOOPING = false;  // mid-pass: the pass finishes, then the clip stops
    wait(1000);
    EXPECT_EQ(clip.currentFrame(), 30);
    EXPECT_FALSE(clip.isPlaying());
}

TEST_F(SoundClipRules, ALabelTheClipLacksLeavesItStoppedOnTheEndFrame) {
    Lumivara::LOOPING = true;
    auto& clip = make(StartRule::Still, EndRule::PlainLoop);
    // Played without the helper, which would set FRAME_STR to the same label and hide the mismatch
    // this test is about.
    clip.gotoAndPlay("_2");
    Lumivara::FRAME_STR = "_12";  // left over from another page
    wait(1000);
    EXPECT_EQ(clip.currentFrame(), 20);
    EXPECT_FALSE(clip.isPlaying());
}

TEST_F(SoundClipRules, APlainStopAmongLoopsPlaysItsSegmentOnce) {
    Lumivara::LOOPING = true;
    // Exceptions are keyed by the end frame's number, counted from 1, so 2 means frame 20.
    auto& clip = make(StartRule::Still, EndRule::PlainLoop, {{2, EndRule::PlainStop}});
    playAndWait(clip, "_2", 30);
    EXPECT_EQ(clip.currentFrame(), 20);
    EXPECT_FALSE(clip.isPlaying());
    playAndWait(clip, "_3", 30);
    EXPECT_TRUE(clip.isPlaying()) << "its neighbours still repeat";
}

TEST_F(SoundClipRules, AStopAllLoopStopsTheAlphabetClipAndHidesPauseAtEveryPass) {
    // The pause button and the alphabet clip are looked up below, so the main screen has to be up
    // first.
    enterMainScreen();
    Lumivara::LOOPING = true;
    auto& looping = make(StartRule::Still, EndRule::StopAllLoop);
    // Shown by hand, so that finding it hidden later is the work of the end rule.
    find("btnPause")->setVisible(true);
    engine::Clip* alphabet = clip("mcAlifBaTaSnd");
    alphabet->gotoAndPlay(2);
    // From frame 5 the end frame is about five steps away and a second arrival about eleven, so
    // eight frames cover exactly one.
    playAndWait(looping, "_1", 8);  // reaches the end frame 10 once
    EXPECT_FALSE(find("btnPause")->visible());
    EXPECT_FALSE(alphabet->isPlaying());
    EXPECT_TRUE(looping.isPlaying()) << "and it goes on repeating";
}

TEST_F(SoundClipRules, GameAwareAndAlphabetLoopsStopOnTheGamePage) {
    enterMainScreen();
    engine::Clip* book = clip("mcCon");
    // Without this label the jump below could not reach the game page, and the test would say
    // nothing about it.
    ASSERT_TRUE(book->hasLabel(Lumivara::GAME_LABEL));
    Lumivara::LOOPING = true;
    for (EndRule rule : {EndRule::GameAwareLoop, EndRule::AlphabetLoop}) {
        auto& onGame = make(StartRule::Still, rule);
        book->gotoAndStop(Lumivara::GAME_LABEL);
        playAndWait(onGame, "_1", 30);
        EXPECT_EQ(onGame.currentFrame(), 10);
        EXPECT_FALSE(onGame.isPlaying()) << "no repeat on the game page";

        // The same clip and segment again, so the book's page is the only thing that differs
        // between the two results.
        book->gotoAndStop(3);
        playAndWait(onGame, "_1", 30);
        EXPECT_TRUE(onGame.isPlaying()) << "elsewhere the letter repeats";
        // The next round makes another clip with the same name, so this one has to leave the root
        // first. Its reference is not used after this.
        root().removeChild(&onGame);
    }
}

TEST_F(ShellFixture, TheAlphabetClipWaitsStoppedOnFrameOneWithItsFixedEndFrames) {
    auto* alphabet = dynamic_cast<SegmentedSoundClip*>(clip("mcAlifBaTaSnd"));
    ASSERT_NE(alphabet, nullptr);
    EXPECT_EQ(alphabet->currentFrame(), 1);
    EXPECT_FALSE(alphabet->isPlaying());
    ASSERT_EQ(alphabet->endFrames().size(), 35u);
    // The vector counts from 0 and ruleOf from 1, so this entry is the 33rd end frame, the one
    // ruleOf(33) describes below.
    EXPECT_EQ(alphabet->endFrames()[32], 7847);
    EXPECT_EQ(alphabet->record().ruleOf(33), EndRule::AlphabetLoop);
    EXPECT_EQ(alphabet->record().ruleOf(34), EndRule::PlainStop);
    EXPECT_EQ(alphabet->record().ruleOf(35), EndRule::PlainStop);
}

TEST(SoundClipRecords, EveryClassIsConsistent) {
    const auto& records = lumivara::soundClipRecords();
    EXPECT_EQ(records.size(), 53u);
    for (const SoundClipRecord& r : records) {
        EXPECT_LE(r.firstEndFrame, r.lastEndFrame) << r.className;
        // An empty list means that the end frames come from the content, so the record has nothing
        // to compare with its count and bounds.
        if (!r.fixedEndFrames.empty()) {
            EXPECT_EQ(static_cast<int>(r.fixedEndFrames.size()), r.endFrameCount) << r.className;
            EXPECT_EQ(r.fixedEndFrames.front(), r.firstEndFrame) << r.className;
            EXPECT_EQ(r.fixedEndFrames.back(), r.lastEndFrame) << r.className;
        }
        for (const auto& [index, rule] : r.exceptions) {
            // An index above the count would name an end frame the clip doesn't have, and the
            // exception would never apply.
            EXPECT_LE(index, r.endFrameCount) << r.className;
        }
    }
    const SoundClipRecord* head = lumivara::findSoundClipRecord("mcHeadSnd10_480");
    ASSERT_NE(head, nullptr);
    // One record read through ruleOf: its first end frame stops while the second follows the
    // looping rule.
    EXPECT_EQ(head->ruleOf(1), EndRule::PlainStop);
    EXPECT_EQ(head->ruleOf(2), EndRule::StopAllLoop);
}

}  // namespace
