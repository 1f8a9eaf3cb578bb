// The rating set-up at start and the share and feedback hand-overs, on recording services.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/AppServices.h"
#include "app/Constants.h"
#include "app/utils/RateApplication.h"
#include "app/utils/ShareCoding.h"
#include "engine/services/RecordingRatingService.h"
#include "engine/services/Services.h"
#include "support/TestRuntime.h"

namespace {

using lumivara::Constants;
using lumivara::RateApplication;
using lumivara::ShareCoding;

// The expected call is written as the recording service stores it: the method name, then its
// arguments, parted by bars.
struct RatingCase {
    const char* installer;
    const char* expectedCall;
};

class RatingSetUp : public ::testing::TestWithParam<RatingCase> {};

TEST_P(RatingSetUp, NamesTheIdentifierOfTheStoreThatInstalledTheApp) {
    Constants::use({});
    engine::RecordingRatingService rating;
    rating.setInstallerStore(GetParam().installer);
    // The constructor performs the whole set-up; the test calls nothing else on the object.
    RateApplication app(&rating);
    // Comparing the full list fixes the order and rules out extra calls. The store is asked first
    // because the identifier depends on it, and the subscription precedes the retrieval so that a
    // quick answer finds a listener.
    const std::vector<std::string> expected = {
        "installerStore",        GetParam().expectedCall,      "subscribeApplicationIdRetrieved",
        "retrieveApplicationId", "setLaunchesUntilPrompt | 5", "setDaysUntilReminder | 7",
        "reportLaunch"};
    EXPECT_EQ(rating.calls(), expected);
    EXPECT_EQ(rating.launchesReported(), 1);
}

// Only the Apple store leads to the ios identifier. An empty name and a store the app has no case
// for both end up with the android one.
INSTANTIATE_TEST_SUITE_P(
    Stores, RatingSetUp,
    ::testing::Values(RatingCase{"apple-app-store", "setApplicationId | 1234567890 | ios"},
                      RatingCase{"google-play", "setApplicationId | org.lumivara.urdu1 | android"},
                      RatingCase{"", "setApplicationId | org.lumivara.urdu1 | android"},
                      RatingCase{"amazon", "setApplicationId | org.lumivara.urdu1 | android"}));

TEST(RatingSetUpFailure, AServiceThatIsMissingEndsTheSetUpWithOneTraceLine) {
    // Has to exist before the RateApplication is built, since the constructor writes the line
    // being counted.
    testing_support::LogCapture log;
    engine::RecordingRatingService rating;
    rating.setSupported(false);
    RateApplication app(&rating);
    int errors = 0;
    for (const std::string& line : log.lines()) {
        // Searching backwards from position 0 can match only at the start of the line, so this is
        // a prefix test.
        errors += line.rfind("ERROR 2::", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(rating.calls().empty()) << "no step reached the service";
}

TEST(RatingRetrieval, ARetrievedIdentifierReplacesTheConfiguredOneWheneverItArrives) {
    Constants::use({});
    testing_support::LogCapture log;
    engine::RecordingRatingService rating;
    RateApplication app(&rating);
    // Confirms the configured identifier is in place first, so the change seen below can only come
    // from the delivery.
    ASSERT_EQ(rating.applicationId(), "org.lumivara.urdu1");
    rating.deliverRetrievedId("org.lumivara.urdu1.retrieved");
    EXPECT_EQ(rating.applicationId(), "org.lumivara.urdu1.retrieved");
    EXPECT_EQ(rating.platform(), engine::RatingService::Platform::Android) << "platform kept";
    // The later call carries no platform argument, unlike the one made at set-up, which is why the
    // platform set earlier stays.
    EXPECT_EQ(rating.calls().back(), "setApplicationId | org.lumivara.urdu1.retrieved");
    EXPECT_NE(std::find(log.lines().begin(), log.lines().end(), "org.lumivara.urdu1.retrieved"),
              log.lines().end());
}

TEST(RatingRetrieval, NothingArrivesOnceTheSetUpIsGone) {
    engine::RecordingRatingService rating;
    { RateApplication app(&rating); }
    // The set-up object was destroyed at the end of its block while the service lives on. The
    // delivery must not reach it, so the identifier stays as it was.
    rating.deliverRetrievedId("late");
    EXPECT_NE(rating.applicationId(), "late");
}

// The share and feedback hand-overs reach the services of the app context.
class Handovers : public ::testing::Test {
  protected:
    void SetUp() override {
        Constants::use({});
        // The app context only borrows this pointer; the fixture keeps the ownership.
        lumivara::AppServices::current().services = services.get();
    }
    // Cleared before the fixture's member is destroyed, so the shared context never points at
    // services that are gone.
    void TearDown() override { lumivara::AppServices::current().services = nullptr; }
    std::unique_ptr<engine::Services> services = engine::Services::recording();
};

TEST_F(Handovers, TheShareMessageIsComposedExactlyAndTheLinkPassedOnceMore) {
    // Four bytes for each pixel, 4,002,000 in all, each set to 255.
    engine::BitmapData picture{750, 1334, std::vector<std::uint8_t>(750 * 1334 * 4, 255)};
    ShareCoding::shareGenericMessageWithImage(picture);
    const auto& shared = services->recordingShare()->shared();
    ASSERT_EQ(shared.size(), 1u);
    EXPECT_EQ(shared[0].text, "Lumivara in URDU Part1 - A good app on play store!" +
                                  Constants::strDescription + ", Play 'Lumivara in URDU Part1'");
    EXPECT_NE(shared[0].text.find("!Lumivara"), std::string::npos) << "no space after the !";
    // The fixed opening and closing words hold no address, so this passes only if strDescription
    // brings it along. The link field then carries the address a second time.
    EXPECT_NE(shared[0].text.find(Constants::strApplicationURL), std::string::npos);
    EXPECT_EQ(shared[0].link, "https://play.google.com/store/apps/details?id=org.lumivara.urdu1");
    EXPECT_EQ(shared[0].image.width, 750);
}

TEST_F(Handovers, FeedbackOpensTheComposerWithItsArgumentsInOrder) {
    ShareCoding::showEmailComposer(Constants::strAppName, "");
    // Empty arguments stay as blanks between the bars, so the comparison also fixes the position
    // of each one.
    EXPECT_EQ(services->recordingMail()->calls().back(),
              "compose | Lumivara in URDU Part1 |  | feedback@lumivara.org |  |  |  | true");
}

TEST_F(Handovers, AMissingServiceDoesNothingAndSaysNothing) {
    testing_support::LogCapture log;
    services->share().setSupported(false);
    services->mail().setSupported(false);
    services->rating().setSupported(false);
    // An empty picture is enough here, because the support check comes before any use of it.
    ShareCoding::shareGenericMessageWithImage(engine::BitmapData{});
    ShareCoding::showEmailComposer("s", "");
    // Static, so it takes the rating service from the app context and needs no RateApplication
    // object.
    RateApplication::showRateUs();
    // A single isSupported entry shows that the hand-over asks first and goes no further when the
    // answer is no.
    EXPECT_EQ(services->recordingShare()->calls(), std::vector<std::string>{"isSupported"});
    EXPECT_EQ(services->recordingMail()->calls(), std::vector<std::string>{"isSupported"});
    EXPECT_EQ(services->recordingRating()->calls(), std::vector<std::string>{"isSupported"});
    EXPECT_TRUE(log.lines().empty());
}

}  // namespace
