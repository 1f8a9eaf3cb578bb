// The root's screens: start screen, main screen and back, with the set-up each does on arrival.

#include "app/Lumivara.h"
#include "app/timeline/shell/LanguageLabels.h"
#include "engine/display/TextField.h"
#include "engine/input/InputEvents.h"
#include "support/ShellFixture.h"

namespace {

using app_testing::ShellFixture;
using lumivara::Lumivara;

TEST_F(ShellFixture, BootsOntoTheStartScreenWithItsElements) {
    EXPECT_EQ(root().currentFrame(), 2);
    EXPECT_EQ(root().currentFrameLabel(), "play");
    EXPECT_FALSE(root().isPlaying());
    EXPECT_NE(find("btnPlay"), nullptr);
    EXPECT_NE(find("mcAlifBaTaSnd"), nullptr);
    EXPECT_EQ(find("mcCon"), nullptr) << "no book while the start screen shows";
    EXPECT_EQ(root().arrArabic.size(), 17u);
    EXPECT_EQ(root().arrArabic.front(), 1);
    EXPECT_EQ(root().arrArabic.back(), 17);
    EXPECT_TRUE(runtime().native().keepAwake());
    EXPECT_EQ(Lumivara::ROOT, &root());
}

TEST_F(ShellFixture, InBackOutAndInAgainGivesANewBookOnItsFirstPageWithLoopingOn) {
    enterMainScreen();
    engine::Clip* firstBook = clip("mcCon");
    ASSERT_NE(firstBook, nullptr);
    // A weak pointer doesn't keep the book alive, so it can tell later whether anything else still
    // does. The raw firstBook pointer must not be used once the screen has been left.
    std::weak_ptr<engine::EventDispatcher> firstBookAlive = firstBook->weak_from_this();
    tap("btnNext");
    tap("btnNext");
    EXPECT_EQ(page(), 3);
    // Turned off on purpose: a new book that finds looping on again then owes it to the new switch
    // and not to a leftover value.
    tap("mcLoop");
    wait(100);
    EXPECT_FALSE(Lumivara::LOOPING);

    tap("btnBack");  // to the index page
    EXPECT_EQ(page(), 1);
    tap("btnBack");  // to the start screen
    EXPECT_EQ(root().currentFrameLabel(), "play");
    EXPECT_EQ(find("mcCon"), nullptr);
    EXPECT_TRUE(firstBookAlive.expired()) << "the old book is gone with the screen";

    wait(100);
    enterMainScreen();
    EXPECT_EQ(page(), 1);
    EXPECT_TRUE(Lumivara::LOOPING) << "a new loop switch turns looping on";
    EXPECT_EQ(clip("mcLoop")->currentFrame(), 1);
}

TEST_F(ShellFixture, TwoQuickTapsOnTheStartButtonChangeTheScreenOnce) {
    int arrivals = 0;
    // Counts arrivals on frame 11 and stops the root there, so the playhead rests on the frame
    // being counted.
    root().addFrameScript(11, [&] {
        ++arrivals;
        root().stop();
    });
    tap("btnPlay");
    // The second tap lands where the start button was; the main screen is already showing.
    const engine::Rect b{375 - 10, 930 - 10, 20, 20};
    // The offsets lead back to the middle of the rectangle, 375 and 930. The tap goes by position
    // because the start button can no longer be found by name on the main screen.
    tapAt(b.x + 10, b.y + 10);
    wait(100);
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(root().currentFrameLabel(), "main");
}

TEST_F(ShellFixture, ATapInTheFirst40MsReachesOnlyTheStartButtonsOwnHandler) {
    // Come back to the start screen freshly, so the 40 ms window is open again.
    enterMainScreen();
    tap("btnBack");
    ASSERT_EQ(root().currentFrameLabel(), "play");
    // Stays inside the 40 ms window, so the root's own wiring has not happened yet.
    wait(10);
    EXPECT_FALSE(find("btnPlay")->hasEventListener(engine::PointerEvent::TAP))
        << "the root has not wired the start button yet";
    // The button answers although it reports no TAP listener, so its own handler doesn't depend on
    // the one the root adds later.
    tap("btnPlay");
    EXPECT_EQ(root().currentFrameLabel(), "main") << "the start button's own handler works";

    // Gives the main screen's delayed set-up time to run before the way back is tapped.
    wait(50);
    tap("btnBack");
    // This time the wait outlasts the 40 ms window, so the listener missing above must now be
    // there.
    wait(50);
    ASSERT_NE(find("btnPlay"), nullptr);
    EXPECT_TRUE(find("btnPlay")->hasEventListener(engine::PointerEvent::TAP));
}

TEST_F(ShellFixture, TheStartScreenHidesTheStatusTextEachTimeAndTheBlankButtonToggles) {
    engine::DisplayObject* status = find("txtStatus");
    ASSERT_NE(status, nullptr);
    EXPECT_FALSE(status->visible());
    tap("btnBlank");
    EXPECT_TRUE(find("txtStatus")->visible());
    tap("btnBlank");
    EXPECT_FALSE(find("txtStatus")->visible());
    // A third tap leaves the text visible on leaving. Without it, finding the text hidden later
    // could simply be the old state carried over.
    tap("btnBlank");
    enterMainScreen();
    tap("btnBack");
    EXPECT_FALSE(find("txtStatus")->visible()) << "hidden again on the next showing";
}

TEST_F(ShellFixture, TheMainScreensDelayedSetUpWiresTheBarAndFadesTheBookIn) {
    tap("btnPlay");
    // The checks stand on either side of the delayed set-up: 20 ms after the tap it has not run,
    // and at 50 ms in all it has.
    wait(20);
    EXPECT_TRUE(find("btnPrev")->visible()) << "initial state until the set-up runs";
    wait(30);
    EXPECT_FALSE(find("btnPrev")->visible());
    EXPECT_FALSE(find("btnPause")->visible());
    EXPECT_TRUE(find("btnNext")->visible());
    EXPECT_EQ(dynamic_cast<engine::TextField*>(find("txtPage"))->text(), "01");
    // A bound instead of exactly zero, because the fade may already have moved on by a frame or
    // so.
    EXPECT_LT(find("mcCon")->alpha(), 0.2) << "the book starts its fade from transparent";
    wait(1100);
    EXPECT_DOUBLE_EQ(find("mcCon")->alpha(), 1.0);
}

TEST_F(ShellFixture, TheNavigationBarFollowsThePage) {
    enterMainScreen();
    // What the bar must show after one tap. The steps build on each other, so their order matters:
    // page 1 to 2, then back to 1.
    struct Step {
        const char* button;
        int page;
        bool prevShown;
        bool nextShown;
        const char* text;
    };
    const Step steps[] = {
        {"btnNext", 2, true, true, "02"},
        {"btnPrev", 1, false, true, "01"},
    };
    for (const Step& s : steps) {
        tap(s.button);
        EXPECT_EQ(page(), s.page) << s.button;
        EXPECT_EQ(find("btnPrev")->visible(), s.prevShown) << s.button;
        EXPECT_EQ(find("btnNext")->visible(), s.nextShown) << s.button;
        EXPECT_EQ(dynamic_cast<engine::TextField*>(find("txtPage"))->text(), s.text);
    }
    // Jumps close to the end to save the taps in between. The last turn still goes through the
    // button, so the bar is updated in the usual way.
    clip("mcCon")->gotoAndStop(63);
    tap("btnNext");
    EXPECT_EQ(page(), 64);
    EXPECT_FALSE(find("btnNext")->visible());
    EXPECT_TRUE(find("btnPrev")->visible());
    EXPECT_EQ(dynamic_cast<engine::TextField*>(find("txtPage"))->text(), "64");
}

TEST(PageNumber, IsTwoDigitsAndEmptyForPageZero) {
    const std::pair<int, const char*> cases[] = {
        {1, "01"}, {9, "09"}, {10, "10"}, {64, "64"}, {0, ""}};
    for (const auto& [pageNumber, text] : cases) {
        EXPECT_EQ(Lumivara::getPageNumber(pageNumber, 64), text) << pageNumber;
        // With a count of 7, page 64 lies beyond the book and still gives "64": the count neither
        // limits nor pads the text.
        EXPECT_EQ(Lumivara::getPageNumber(pageNumber, 7), text) << "count does not matter";
    }
}

TEST_F(ShellFixture, ASecondCreditsRequestWhileOneIsOpenOpensNothing) {
    // Any pointer that is not null counts as an open window, so an empty clip will do.
    Lumivara::creditWindow = std::make_shared<engine::Clip>();
    engine::Event request("GO_TO_CREDITS", true, true);
    find("btnPlay")->dispatchEvent(request);
    ASSERT_FALSE(log.lines().empty());
    EXPECT_EQ(log.lines().back(), "window is not nulls");
    // The pointer is static and would outlive this test, leaving a window open for the tests that
    // follow.
    Lumivara::creditWindow.reset();
}

TEST(LanguageLabels, ShowTheFrameOfTheAppsLanguage) {
    testing_support::World world;
    world.library.classes().add<lumivara::bookmarkTopBorder_42>("bookmarkTopBorder_42");
    world.library.classes().add<lumivara::lblBookmarkThisPage_39>("lblBookmarkThisPage_39");
    // In both symbols "ur" is the second frame, so a label that merely stayed on its first frame
    // would fail. The differing frame counts show that the choice goes by label.
    ASSERT_TRUE(world.load(R"(
symbol bookmarkTopBorder_42 frames=3
  label 1 en
  label 2 ur
  label 3 ar
end
symbol lblBookmarkThisPage_39 frames=2
  label 1 en
  label 2 ur
end
)"));
    for (const char* name : {"bookmarkTopBorder_42", "lblBookmarkThisPage_39"}) {
        auto label = world.show(name);
        ASSERT_NE(label, nullptr) << name;
        EXPECT_EQ(label->currentFrameLabel(), "ur") << name;
        EXPECT_FALSE(label->isPlaying()) << name;
    }
}

}  // namespace
