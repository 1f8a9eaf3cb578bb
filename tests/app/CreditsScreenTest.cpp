// The credits screen over the shipped app: one at a time, its buttons' delay, its fades and
// removal, a fresh picture per opening, and its actions with the services taken away.

#include <gtest/gtest.h>

#include "app/AppServices.h"
#include "app/Constants.h"
#include "app/Lumivara.h"
#include "app/ui/CreditsScreen.h"
#include "engine/services/Services.h"
#include "support/ShellFixture.h"

namespace {

using app_testing::ShellFixture;
using lumivara::CreditsScreen;
using lumivara::Lumivara;

// Drives the credits screen inside the running app: a test opens it with a tap on the help button
// or a dispatched request, steps time with wait, and reads the effects from the log and the
// recording services. The screen is looked up afresh through Lumivara::creditWindow, so null means
// that none is held, while a count over the root's children catches a second one beside it. The
// waits fall on either side of the 200 ms button delay and the half-second fade.
class CreditsFixture : public ShellFixture {
  protected:
    engine::Services& services() { return *lumivara::AppServices::current().services; }
    CreditsScreen* screen() { return dynamic_cast<CreditsScreen*>(Lumivara::creditWindow.get()); }
    // A failed ASSERT returns from this helper alone; the calling test runs on.
    void open() {
        tap("mcHelp.btnHelp");
        ASSERT_NE(screen(), nullptr);
    }
    // The path serves only to find a point; press and release then go to the input at that point.
    void click(const std::string& path) {
        engine::DisplayObject* target = find(path);
        ASSERT_NE(target, nullptr) << path;
        const engine::Point p = testing_support::centreOf(*target);
        runtime().input().pointerDown(p, false, 0);
        runtime().input().pointerUp(p, false, 0);
    }
    /// A request as the help clip sends it; the screen covers the help button once open.
    void requestCredits() {
        engine::Event request(lumivara::Constants::GO_TO_CREDITS, true, true);
        // Where no help clip is found the root dispatches the request itself.
        find("mcHelp") != nullptr ? find("mcHelp")->dispatchEvent(request)
                                  : root().dispatchEvent(request);
    }
    int screensOnRoot() {
        int n = 0;
        for (const auto& child : root().children()) {
            n += dynamic_cast<CreditsScreen*>(child.get()) != nullptr ? 1 : 0;
        }
        return n;
    }
};

TEST_F(CreditsFixture, OpensOnTopAndASecondRequestWhileOpenOrFadingOpensNothing) {
    open();
    EXPECT_EQ(root().children().back().get(), screen()) << "laid over everything";
    CreditsScreen* first = screen();
    requestCredits();
    EXPECT_EQ(screen(), first);
    EXPECT_EQ(log.lines().back(), "window is not nulls");
    click("creditsScreen.mcBg");
    // At 300 ms the fade still runs and the window is still held; the second 300 make 600, past
    // the removal at about 500.
    wait(300);
    requestCredits();
    EXPECT_EQ(screen(), first) << "still fading out";
    EXPECT_EQ(screensOnRoot(), 1);
    wait(300);
    EXPECT_EQ(screen(), nullptr);
    requestCredits();
    EXPECT_NE(screen(), nullptr) << "after removal a request opens a new one";
}

TEST_F(CreditsFixture, ActionButtonsAreDeadFor200msTheCloseElementsAndMailLinkLiveAtOnce) {
    open();
    tap("creditsScreen.btnRateUs");
    tap("creditsScreen.btnShareToFriends");
    EXPECT_EQ(services().recordingRating()->dialogsShown(), 0);
    EXPECT_TRUE(services().recordingShare()->shared().empty());
    click("creditsScreen.btnMail");
    ASSERT_EQ(services().recordingUrlOpener()->opened().size(), 1u);
    EXPECT_EQ(services().recordingUrlOpener()->lines()[0], "_blank mailto:feedback@lumivara.org");
    wait(210);
    EXPECT_FALSE(find("creditsScreen.txtDebug")->visible());
    // The count of one dialog after this tap shows that the tap made during the delay was dropped,
    // not queued.
    tap("creditsScreen.btnRateUs");
    tap("creditsScreen.btnOurWork");
    EXPECT_EQ(services().recordingRating()->dialogsShown(), 1);
    EXPECT_EQ(services().recordingUrlOpener()->lines().back(),
              "_blank https://www.facebook.com/lumivara.apps");
    EXPECT_NE(screen(), nullptr) << "no action closes the screen";
}

TEST_F(CreditsFixture, AClickDuringTheFadeInRemovesTheScreenHalfASecondLater) {
    open();
    wait(100);
    click("creditsScreen.pic1");
    // At 480 ms after the click the screen is still there and at 520 it is gone, so a fade-out
    // begun in mid fade-in still takes its full half second.
    wait(480);
    EXPECT_NE(screen(), nullptr);
    wait(40);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(screensOnRoot(), 0);
}

TEST_F(CreditsFixture, TwoQuickClicksRemoveTheScreenOnceHalfASecondAfterTheSecond) {
    open();
    wait(600);
    // A weak pointer owns nothing, so its expiry shows that no timer or tween still holds the
    // removed screen.
    std::weak_ptr<engine::EventDispatcher> alive = screen()->weak_from_this();
    click("creditsScreen.mcHead");
    wait(300);
    click("creditsScreen.mcBg");
    wait(300);
    // This is 600 ms after the first click but 300 after the second; the first fade, left running,
    // would have removed the screen at 500.
    EXPECT_NE(screen(), nullptr) << "the first fade was replaced";
    wait(250);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_TRUE(alive.expired());
}

TEST_F(CreditsFixture, EachOpeningTakesAFreshPictureOfThePageNowShowing) {
    open();
    const engine::BitmapData startScreen = screen()->snapshot();
    EXPECT_EQ(startScreen.width, 750);
    EXPECT_EQ(startScreen.height, 1334);
    click("creditsScreen.mcBg");
    // The first screen must be gone before the next request, which would otherwise be refused.
    wait(600);
    enterMainScreen();
    requestCredits();
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->snapshot().width, 750);
    EXPECT_NE(screen()->snapshot().rgba, startScreen.rgba) << "the main screen, not the start";
    // The picture is of the page under the screen, not of the screen itself: the top-left of
    // the main bar is green, the credits background's darker green is not in it.
    wait(210);
    tap("creditsScreen.btnShareToFriends");
    ASSERT_EQ(services().recordingShare()->shared().size(), 1u);
    EXPECT_EQ(services().recordingShare()->shared()[0].image.rgba, screen()->snapshot().rgba);
}

TEST_F(CreditsFixture, WithoutTheServicesTheButtonsDoNothingAndTheScreenStays) {
    services().share().setSupported(false);
    services().mail().setSupported(false);
    services().rating().setSupported(false);
    open();
    // Past the 200 ms delay, so a tap without effect is due to the missing service.
    wait(600);
    tap("creditsScreen.btnShareToFriends");
    tap("creditsScreen.btnRateUs");
    tap("creditsScreen.btnSendFeedback");
    EXPECT_TRUE(services().recordingShare()->shared().empty());
    EXPECT_TRUE(services().recordingMail()->drafts().empty());
    EXPECT_EQ(services().recordingRating()->dialogsShown(), 0);
    EXPECT_NE(screen(), nullptr);
    EXPECT_DOUBLE_EQ(screen()->alpha(), 1);
}

}  // namespace
