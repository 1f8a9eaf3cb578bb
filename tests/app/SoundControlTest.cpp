// The shared sound state: the global stop in its four steps, the pause button and the loop switch.

#include "app/AppServices.h"
#include "app/Lumivara.h"
#include "engine/library/SymbolLibrary.h"
#include "engine/sound/SoundSystem.h"
#include "support/ShellFixture.h"

namespace {

using app_testing::ShellFixture;
using lumivara::Lumivara;

// Runs the global stop, the pause button and the loop switch against the start and main screens,
// then reads the clips, channels and flags back. SetUp makes sure the shared AppServices hold a
// sound system, creating a headless one on the runtime's clock if there is none, and registers the
// tone that tests play. The state under test is static in Lumivara (SndChannel, LOOPING,
// FRAME_STR), so it is not tied to one screen. TearDown clears the service only if this fixture
// filled it, and does so before the base fixture goes.
class SoundControl : public ShellFixture {
  protected:
    void SetUp() override {
        ShellFixture::SetUp();
        // An existing system is used as it is. ownSound then stays null, which is how TearDown
        // knows that the service is not its own to clear.
        if (!lumivara::AppServices::current().sound) {
            ownSound = engine::SoundSystem::createHeadless(runtime().clock(), "");
            lumivara::AppServices::current().sound = ownSound;
        }
        sound = lumivara::AppServices::current().sound;
        sound->library().registerFile("tone", LUMIVARA_TEST_FIXTURES "/sound/tone_mono.wav");
    }
    void TearDown() override {
        if (ownSound) {
            lumivara::AppServices::current().sound.reset();
        }
        // Both references go before the base TearDown, because a system made here was created with
        // the clock of the base fixture's runtime.
        sound.reset();
        ownSound.reset();
        ShellFixture::TearDown();
    }
    /// A silent clip of 200 frames put on the current page under `name`.
    engine::Clip* addPageClip(const std::string& name) {
        // The symbol text is parsed on the first call only; later calls make further instances
        // from the same library.
        if (!pageClipsReady) {
            pageClips.addText("symbol PageSound frames=200\nend\n", "page.lib");
            pageClipsReady = pageClips.finish();
            EXPECT_TRUE(pageClipsReady);
        }
        auto made = pageClips.create("PageSound");
        made->setName(name);
        // `made` ends with this method, so the clip lives on through the page that took it, and
        // the caller gets a pointer it does not own.
        return dynamic_cast<engine::Clip*>(clip("mcCon")->addChild(made));
    }

    std::shared_ptr<engine::SoundSystem> ownSound;
    std::shared_ptr<engine::SoundSystem> sound;
    engine::SymbolLibrary pageClips;
    bool pageClipsReady = false;
};

TEST_F(SoundControl, StopAllSoundStopsTheChannelTheAlphabetClipAndEverySound) {
    Lumivara::SndChannel = sound->sound("tone").play();
    // This channel is not stored in SndChannel, so stopping that one alone would leave it playing.
    engine::SoundChannel other = sound->sound("tone").play();
    engine::Clip* alphabet = clip("mcAlifBaTaSnd");
    ASSERT_NE(alphabet, nullptr);
    alphabet->gotoAndPlay(1);
    wait(100);
    const int frameBefore = alphabet->currentFrame();
    // The clip must have left frame 1, or the last check could not tell stopping in place from
    // rewinding.
    ASSERT_GT(frameBefore, 1);
    ASSERT_TRUE(other.playing());

    Lumivara::stopAllSound();

    EXPECT_FALSE(Lumivara::SndChannel.playing());
    EXPECT_FALSE(other.playing()) << "the global stop reaches every channel";
    EXPECT_TRUE(sound->audibleSounds().empty());
    EXPECT_FALSE(alphabet->isPlaying());
    EXPECT_EQ(alphabet->currentFrame(), frameBefore) << "stopped where it is, not rewound";
}

TEST_F(SoundControl, StoppingAnIdleChannelHasNoEffect) {
    Lumivara::SndChannel = engine::SoundChannel();
    Lumivara::stopAllSound();
    Lumivara::stopAllSound();
    EXPECT_FALSE(Lumivara::SndChannel.playing());
}

TEST_F(SoundControl, OnTheMainScreenStopAllSoundHidesThePauseButtonEvenWhenSilent) {
    enterMainScreen();
    find("btnPause")->setVisible(true);
    Lumivara::stopAllSound();
    EXPECT_FALSE(find("btnPause")->visible());
}

TEST_F(SoundControl, OnTheStartScreenStopAllSoundLeavesThePauseButtonAlone) {
    // The start screen has no pause button; an element of that name placed there stays shown.
    auto stray = std::make_shared<engine::Clip>();
    stray->setName("btnPause");
    root().addChild(stray);
    Lumivara::stopAllSound();
    EXPECT_TRUE(stray->visible());
}

TEST_F(SoundControl, ThePauseButtonRewindsThePagesSoundClipsAndSkipsAbsentOnes) {
    enterMainScreen();
    engine::Clip* first = addPageClip("mcSound1");
    engine::Clip* head = addPageClip("mcHeadSnd");
    first->gotoAndPlay(50);
    head->gotoAndPlay(80);
    find("btnPause")->setVisible(true);
    tap("btnPause");
    EXPECT_FALSE(find("btnPause")->visible());
    for (engine::Clip* c : {first, head}) {
        EXPECT_EQ(c->currentFrame(), 1) << c->name();
        EXPECT_FALSE(c->isPlaying()) << c->name();
    }
    // A clip that was rewound but still running would also show frame 1 right after the tap; 200
    // ms later it would have moved on.
    wait(200);
    EXPECT_EQ(first->currentFrame(), 1) << "it does not go on sounding";
}

TEST_F(SoundControl, ThePauseButtonWorksOnAPageWithoutSoundClips) {
    enterMainScreen();
    find("btnPause")->setVisible(true);
    tap("btnPause");
    EXPECT_FALSE(find("btnPause")->visible());
}

TEST_F(SoundControl, TheLoopSwitchTogglesTheFlagAndItsPictureTogether) {
    enterMainScreen();
    engine::Clip* loop = clip("mcLoop");
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(Lumivara::LOOPING);
    // Each pair is the switch's frame and the flag after one more tap. From true, the first tap
    // gives frame 2 and false, the second frame 1 and true, the third frame 2 and false again.
    const std::pair<int, bool> expected[] = {{2, false}, {1, true}, {2, false}};
    for (const auto& [frame, looping] : expected) {
        tap("mcLoop");
        wait(100);
        EXPECT_EQ(loop->currentFrame(), frame);
        EXPECT_EQ(Lumivara::LOOPING, looping);
        EXPECT_FALSE(loop->isPlaying());
    }
}

TEST_F(SoundControl, FrameStrStartsAtTheFirstSegmentAndSurvivesScreenChanges) {
    EXPECT_EQ(Lumivara::FRAME_STR, "_1");
    enterMainScreen();
    Lumivara::FRAME_STR = "_7";
    tap("btnBack");
    enterMainScreen();
    EXPECT_EQ(Lumivara::FRAME_STR, "_7");
    EXPECT_EQ(Lumivara::GAME_LABEL, "_1_2");
}

}  // namespace
