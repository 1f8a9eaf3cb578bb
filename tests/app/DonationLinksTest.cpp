// The donation page's form and bank panel, the app-link clips and the video-channel link.

#include <gtest/gtest.h>

#include "app/AppServices.h"
#include "app/Constants.h"
#include "app/timeline/about/mcYouTube_372.h"
#include "app/timeline/book/BookPageTurn.h"
#include "app/timeline/donation/mcPaypal_488.h"
#include "engine/services/Services.h"
#include "engine/ui/RadioButton.h"
#include "support/ShellFixture.h"

namespace {

using app_testing::ShellFixture;
using lumivara::Constants;
using lumivara::mcPaypal_488;

// Checks what the donation page hands to the URL opener: a test taps controls and then reads the
// recorded lines, each made of a window target, a space and the address. The fixture turns the
// book to the page and keeps a plain pointer to the form, which it shows by hand; tests of the
// bank panel and the links hide the form again first. The last two tests call static address
// builders and need no page.
const char* kRequestStart =
    "_top https://www.paypal.com/cgi-bin/webscr?cmd=_s-xclick&hosted_button_id=LUMIVARA12345"
    "&on0=Donate%20amount&os0=";

class DonationFixture : public ShellFixture {
  protected:
    // A fatal failure in SetUp keeps the test body from running, so the tests use form without a
    // null check.
    void SetUp() override {
        ShellFixture::SetUp();
        enterMainScreen();
        lumivara::turnBookPage(*root().book(), 64);
        wait(100);
        form = dynamic_cast<mcPaypal_488*>(find("mcCon.mcPopup"));
        ASSERT_NE(form, nullptr);
        form->setVisible(true);  // as its page button shows it on builds that take donations
    }
    engine::RecordingUrlOpener& opener() {
        return *lumivara::AppServices::current().services->recordingUrlOpener();
    }
    void click(const std::string& path) {
        const engine::Point p = testing_support::centreOf(*find(path));
        runtime().input().pointerDown(p, false, 0);
        runtime().input().pointerUp(p, false, 0);
    }
    mcPaypal_488* form = nullptr;
};

TEST_F(DonationFixture, SubmittingWithoutAChoiceSendsTenUsdAndHidesTheForm) {
    EXPECT_EQ(form->strDonate, "10 USD");
    click("mcCon.mcPopup.submit");
    EXPECT_EQ(opener().lines(),
              std::vector<std::string>{std::string(kRequestStart) + "10%20USD&currency_code=USD"});
    EXPECT_FALSE(form->visible());
}

TEST_F(DonationFixture, AChosenAmountIsSentAndTheOtherPairsNeverChange) {
    click("mcCon.mcPopup.rb4");
    EXPECT_EQ(form->strDonate, "50 USD");
    click("mcCon.mcPopup.rb6");
    click("mcCon.mcPopup.submit");
    // The whole line is compared, so the fixed pairs are held as well: the choice moves only os0,
    // here from 50 to 250 USD.
    EXPECT_EQ(opener().lines().back(), std::string(kRequestStart) + "250%20USD&currency_code=USD");
}

TEST_F(DonationFixture, CloseSendsNothingAndAFailingOpenKeepsTheForm) {
    opener().setFailing(true);
    click("mcCon.mcPopup.submit");
    EXPECT_TRUE(form->visible()) << "the request could not be opened";
    opener().setFailing(false);
    tap("mcCon.mcPopup.btnClose");
    EXPECT_FALSE(form->visible());
    // Covers the failed submit too: an address that could not be opened leaves no line.
    EXPECT_TRUE(opener().lines().empty());
}

TEST_F(DonationFixture, TheBankPanelHidesOnATapAnywhereItsTextIncluded) {
    engine::DisplayObject* panel = find("mcCon.mcPopup2");
    form->setVisible(false);
    // The panel is shown again for each round, and the text goes first: a text that kept the tap
    // to itself would leave the panel visible.
    for (const char* where : {"mcCon.mcPopup2.txtIban", "mcCon.mcPopup2"}) {
        panel->setVisible(true);
        tap(where);
        EXPECT_FALSE(panel->visible()) << where;
    }
    EXPECT_EQ(dynamic_cast<engine::TextField*>(find("mcCon.mcPopup2.txtIban"))->text(),
              Constants::configuration().BANK_IBAN);
}

TEST_F(DonationFixture, TheBuildDecidesWhichLinksShowAndTheVideoLinkShowsOnEvery) {
    for (const char* link : {"mcCon.mcApp1", "mcCon.mcApp2", "mcCon.mcApp3", "mcCon.mcApp4"}) {
        // Compared with the build's own flag, so the check holds either way: true shows the four
        // app links and hides the two donation buttons, false does the reverse.
        EXPECT_EQ(find(link)->visible(), Constants::isGooglePlayStore) << link;
    }
    EXPECT_EQ(find("mcCon.btnPaypal")->visible(), !Constants::isGooglePlayStore);
    EXPECT_EQ(find("mcCon.btnBankTransfer")->visible(), !Constants::isGooglePlayStore);
    form->setVisible(false);
    click("mcCon.mcApp3.btnApp3");
    click("mcCon.mcYouTube.btnYoutube");
    EXPECT_EQ(
        opener().lines(),
        (std::vector<std::string>{
            "_blank " + Constants::strOtherApp3URL,
            "_blank https://www.youtube.com/@lumivara?view_as=subscriber&sub_confirmation=1"}));
}

TEST(VideoChannelLink, TheSubscribeQueryReplacesAnyQueryOfTheConfiguredPage) {
    using lumivara::mcYouTube_372;
    // Each pair is a configured address and the part kept of it. A fragment is cut as well as a
    // query, since anything added after "#top" would belong to the fragment and never reach the
    // server.
    const std::pair<const char*, const char*> cases[] = {
        {"https://www.youtube.com/channel/UC123", "https://www.youtube.com/channel/UC123"},
        {"https://www.youtube.com/@x?sub_confirmation=1", "https://www.youtube.com/@x"},
        {"https://www.youtube.com/@x#top", "https://www.youtube.com/@x"},
    };
    for (const auto& [configured, page] : cases) {
        EXPECT_EQ(mcYouTube_372::subscribeUrl(configured),
                  std::string(page) + "?view_as=subscriber&sub_confirmation=1");
    }
}

TEST(DonationRequest, ValuesAreUrlEncoded) {
    // The configuration is static and this test has no fixture, so it is set here first.
    Constants::use({});
    // Left raw, the ampersand would end the os0 value and start a pair of its own, more=yes;
    // encoded as %26 and %3D, it stays inside the value.
    EXPECT_EQ(mcPaypal_488::donationRequest("5 USD & more=yes").url(),
              "https://www.paypal.com/cgi-bin/webscr?cmd=_s-xclick&hosted_button_id=LUMIVARA12345"
              "&on0=Donate%20amount&os0=5%20USD%20%26%20more%3Dyes&currency_code=USD");
}

}  // namespace
