// The rating, share and e-mail services as the app sees them: recording implementations that
// keep each call for the automation, a "supported" setting that a test can take away, and the
// desktop implementations behind the same operations.

#include "engine/services/Services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/automation/StateRegistry.h"
#include "engine/files/LogCapture.h"
#include "engine/files/ScratchFolder.h"
#include "engine/image/PngCodec.h"
#include "engine/net/RecordingUrlOpener.h"
#include "engine/net/UrlPolicy.h"
#include "engine/runtime/Runtime.h"
#include "engine/services/ApplicationIdEvent.h"
#include "engine/services/DesktopMailComposer.h"
#include "engine/services/DesktopRatingService.h"
#include "engine/services/DesktopShareService.h"
#include "engine/services/MailtoAddress.h"
#include "engine/services/ServiceUnavailable.h"

namespace {

using engine::MailDraft;
using engine::RatingService;
using engine::Runtime;
using engine::Services;
using engine::ServiceUnavailable;
using engine::StateRegistry;
using engine::StateValue;
using lumivara_test::LogCapture;
using lumivara_test::ScratchFolder;
using Lines = std::vector<std::string>;

// Fills every byte with 0x80, four bytes to a pixel: the default size gives 750 * 1334 * 4 =
// 4,002,000 bytes. The cast sits on the first factor so that the whole product is worked out in
// std::size_t rather than int.
engine::BitmapData snapshot(int w = 750, int h = 1334) {
    engine::BitmapData b;
    b.width = w;
    b.height = h;
    b.rgba.assign(static_cast<std::size_t>(w) * h * 4, 0x80);
    return b;
}

// Uses EXPECT because the ASSERT macros need a function that returns void. A missing or non-list
// state is therefore reported here, under its name, and the caller still goes on to compare
// whatever items v holds.
Lines stateList(const StateRegistry& state, const std::string& name) {
    StateValue v;
    EXPECT_TRUE(state.read(name, v)) << name;
    EXPECT_TRUE(v.isList) << name;
    return v.items;
}

// Shared by the recording and desktop tests. It leaves cc and bcc unset, and the html flag shows
// up as the closing "true" of the recorded line.
MailDraft feedback() {
    MailDraft d;
    d.subject = "Lumivara in URDU Part1";
    d.body = "";
    d.to = "feedback@example.com";
    d.attachments = {};
    d.html = true;
    return d;
}

TEST(RecordingServices, EachCallIsKeptInOrderForTheAutomation) {
    Runtime runtime{Runtime::Options{true, 1}};
    auto services = Services::recording();
    ASSERT_TRUE(services->isRecording());
    StateRegistry state;
    // Registered before any call is made, yet the lists read at the end hold all the calls: a
    // state is looked up when it is read, not copied here.
    services->registerStates(state);

    // The rating set-up as the app runs it at start.
    RatingService& rating = services->rating();
    std::vector<std::string> retrieved;
    // The query is itself a recorded call, so it has to appear as the first line of "ratings".
    const bool apple = rating.installerStore() == RatingService::kAppleAppStore;
    EXPECT_FALSE(apple);
    rating.setApplicationId("org.lumivara.urdu1", RatingService::Platform::Android);
    rating.subscribeApplicationIdRetrieved(
        engine::Listener::keyed(&retrieved, &retrieved, [&](engine::Event& e) {
            retrieved.push_back(static_cast<engine::ApplicationIdEvent&>(e).applicationId());
        }));
    rating.retrieveApplicationId();
    rating.setLaunchesUntilPrompt(5);
    rating.setDaysUntilReminder(7);
    rating.reportLaunch();
    // Asking also leaves a line, which is why "isSupported" stands before "showRatingDialog" in
    // the expected list.
    if (rating.isSupported()) {
        rating.showRatingDialog();
    }

    const std::string message = "Lumivara - A good app on play store!Learn to read.\nhttps://x";
    if (services->share().isSupported()) {
        services->share().share(message, snapshot(), "https://play.google.com/store/apps/x");
    }
    if (services->mail().isSupported()) {
        services->mail().compose(feedback());
    }
    services->urlOpener().open("https://www.facebook.com/lumivara.apps", "_blank");
    services->urlOpener().open("javascript:alert(1)", "_blank");  // refused, not recorded

    // A line is the operation's name followed by its arguments, joined by " | ". The whole list is
    // compared, so a call that is missing, extra or out of order fails the test.
    EXPECT_EQ(stateList(state, "ratings"),
              (Lines{"installerStore", "setApplicationId | org.lumivara.urdu1 | android",
                     "subscribeApplicationIdRetrieved", "retrieveApplicationId",
                     "setLaunchesUntilPrompt | 5", "setDaysUntilReminder | 7", "reportLaunch",
                     "isSupported", "showRatingDialog"}));
    // The message goes in unchanged, line break included, while the picture is reduced to its
    // size. The pixels are kept separately in shared().
    EXPECT_EQ(
        stateList(state, "shares"),
        (Lines{"isSupported",
               "share | " + message + " | image 750x1334 | https://play.google.com/store/apps/x"}));
    // Unset fields keep their separators, so each value stays at a fixed place in the line.
    EXPECT_EQ(
        stateList(state, "mails"),
        (Lines{"isSupported",
               "compose | Lumivara in URDU Part1 |  | feedback@example.com |  |  |  | true"}));
    // The opener writes the target first and then the address. The refused javascript: address
    // would show up here as a second line.
    EXPECT_EQ(stateList(state, "opened"), (Lines{"_blank https://www.facebook.com/lumivara.apps"}));
    // ASSERT, because the next line reads element 0 and must not run on an empty list.
    ASSERT_EQ(services->recordingShare()->shared().size(), 1u);
    EXPECT_EQ(services->recordingShare()->shared()[0].image.width, 750);
    EXPECT_EQ(services->recordingRating()->dialogsShown(), 1);
    EXPECT_EQ(services->recordingRating()->platform(), RatingService::Platform::Android);
    // No retrieval answer unless the platform gives one.
    runtime.advance(100);
    EXPECT_TRUE(retrieved.empty());
}

TEST(RecordingServices, ARetrievedIdentifierArrivesLaterAsAnEvent) {
    Runtime runtime{Runtime::Options{true, 1}};
    auto services = Services::recording();
    auto& rating = *services->recordingRating();
    rating.setInstallerStore(RatingService::kAppleAppStore);
    // This is what gives retrieveApplicationId() an answer. The previous test sets no such
    // identifier and gets no event from the same call.
    rating.setRetrievableId("987654321");
    std::vector<std::string> retrieved;
    rating.subscribeApplicationIdRetrieved(
        engine::Listener::keyed(&retrieved, &retrieved, [&](engine::Event& e) {
            const auto& id = static_cast<engine::ApplicationIdEvent&>(e).applicationId();
            retrieved.push_back(id);
            // The one-argument form changes the identifier and leaves the platform alone, so Ios,
            // set further down before the retrieval, is still in place at the end.
            rating.setApplicationId(id);
        }));
    EXPECT_EQ(rating.installerStore(), RatingService::kAppleAppStore);
    rating.setApplicationId("1234567890", RatingService::Platform::Ios);
    rating.retrieveApplicationId();
    EXPECT_TRUE(retrieved.empty());  // never inside the call
    // No time passes, but the waiting event is delivered; the handler has run by the time this
    // returns.
    runtime.advance(0);
    EXPECT_EQ(retrieved, Lines{"987654321"});
    rating.deliverRetrievedId("555");  // whenever it arrives, it replaces the identifier
    runtime.advance(0);
    EXPECT_EQ(rating.applicationId(), "555");
    EXPECT_EQ(rating.platform(), RatingService::Platform::Ios);
    // The last call is the one the handler made, with no platform field. Reading applicationId()
    // and platform() just above added no lines of their own.
    EXPECT_EQ(rating.calls().back(), "setApplicationId | 555");
}

TEST(RecordingServices, AnUnsupportedServiceSaysSoAndRefusesEveryOtherCall) {
    auto services = Services::recording();
    StateRegistry state;
    services->registerStates(state);
    services->rating().setSupported(false);
    services->share().setSupported(false);
    services->mail().setSupported(false);

    // The rating set-up does not ask first: its first step fails and ends it.
    std::string failure;
    // installerStore() throws, so reportLaunch() is not reached. If nothing threw, failure would
    // stay empty and the search for "rating" below would fail the test.
    try {
        services->rating().installerStore();
        services->rating().reportLaunch();
    } catch (const ServiceUnavailable& e) {
        failure = e.what();
    }
    EXPECT_NE(failure.find("rating"), std::string::npos) << failure;
    EXPECT_FALSE(services->rating().isSupported());
    EXPECT_THROW(services->rating().showRatingDialog(), ServiceUnavailable);
    EXPECT_FALSE(services->share().isSupported());
    EXPECT_THROW(services->share().share("m", snapshot(2, 2), "l"), ServiceUnavailable);
    EXPECT_FALSE(services->mail().isSupported());
    EXPECT_THROW(services->mail().compose(feedback()), ServiceUnavailable);

    // Refused calls were not handed over; the questions were asked.
    EXPECT_EQ(stateList(state, "ratings"), Lines{"isSupported"});
    EXPECT_EQ(stateList(state, "shares"), Lines{"isSupported"});
    EXPECT_EQ(stateList(state, "mails"), Lines{"isSupported"});
    // The typed records are checked as well as the text lists: a refused call must leave neither a
    // line nor a stored picture or draft.
    EXPECT_TRUE(services->recordingShare()->shared().empty());
    EXPECT_TRUE(services->recordingMail()->drafts().empty());

    // Given back, it works again.
    services->share().setSupported(true);
    services->share().share("m", snapshot(2, 2), "l");
    // Looks at the last line only, since the earlier "isSupported" is still in the list; taking
    // support away and giving it back does not clear the record.
    EXPECT_EQ(stateList(state, "shares").back(), "share | m | image 2x2 | l");
}

// The name becomes part of the test's name, so it must be unique and use only letters, digits and
// underscores.
struct MailtoCase {
    const char* name;
    MailDraft draft;
    std::string expected;
};

class MailtoAddresses : public ::testing::TestWithParam<MailtoCase> {};

TEST_P(MailtoAddresses, EncodeEveryField) {
    const std::string url = engine::mailtoAddress(GetParam().draft);
    EXPECT_EQ(url, GetParam().expected);
    // The encoded address must also pass the URL policy, or an opener that applies it would refuse
    // the mail.
    EXPECT_TRUE(engine::isOpenableUrl(url)) << url;
}

// Fields left empty are dropped from the address, which lets each case name only the ones it is
// about.
MailDraft draft(std::string to, std::string subject, std::string body, std::string cc = {},
                std::string bcc = {}) {
    MailDraft d;
    d.to = std::move(to);
    d.subject = std::move(subject);
    d.body = std::move(body);
    d.cc = std::move(cc);
    d.bcc = std::move(bcc);
    return d;
}

// Separators inside a value are escaped so that they stay text: the body "x=1&bcc=..." becomes
// "x%3D1%26bcc%3D...", and a "?" in a recipient becomes %3F. Address fields keep "@" and the comma
// between recipients, whereas "@" in a body turns into %40. A lone \n and a \r\n both give a
// single %0D%0A.
INSTANTIATE_TEST_SUITE_P(
    Cases, MailtoAddresses,
    ::testing::Values(
        MailtoCase{"feedback_with_empty_body",
                   draft("feedback@example.com", "Lumivara in URDU Part1", ""),
                   "mailto:feedback@example.com?subject=Lumivara%20in%20URDU%20Part1"},
        MailtoCase{"ampersand_and_equals_cannot_start_a_field",
                   draft("a@example.com", "Q&A", "x=1&bcc=evil@example.com"),
                   "mailto:a@example.com?subject=Q%26A&body=x%3D1%26bcc%3Devil%40example.com"},
        MailtoCase{"line_breaks_become_crlf", draft("a@example.com", "", "one\ntwo\r\nthree"),
                   "mailto:a@example.com?body=one%0D%0Atwo%0D%0Athree"},
        MailtoCase{"non_ascii_text_as_utf8_bytes",
                   draft("a@example.com", "\xD8\xB4\xDA\xA9\xD8\xB1\xDB\x8C\xDB\x81", ""),
                   "mailto:a@example.com?subject=%D8%B4%DA%A9%D8%B1%DB%8C%DB%81"},
        MailtoCase{
            "copy_recipients_and_several_addresses",
            draft("a@example.com,b@example.com", "Hi", "", "c@example.com", "d+x@example.com"),
            "mailto:a@example.com,b@example.com?subject=Hi&cc=c@example.com&bcc=d%2Bx@"
            "example.com"},
        MailtoCase{"a_recipient_cannot_add_a_query",
                   draft("a@example.com?cc=evil@example.com", "", "hi"),
                   "mailto:a@example.com%3Fcc%3Devil@example.com?body=hi"}),
    [](const ::testing::TestParamInfo<MailtoCase>& info) { return std::string(info.param.name); });

TEST(DesktopServices, RatingOpensTheStorePageAndMailOpensAMailtoAddress) {
    // One opener serves both rating services and the mail composer, so the single list at the end
    // also proves the order of the openings.
    engine::RecordingUrlOpener opener;
    engine::DesktopRatingService rating(opener);
    EXPECT_EQ(rating.installerStore(), "");
    {
        // Captured in a block of its own, so that this message is counted apart from the mail
        // composer's below.
        LogCapture log;
        rating.showRatingDialog();  // nothing to open yet
        EXPECT_EQ(log.count("no application identifier"), 1);
    }
    rating.setApplicationId("org.lumivara.urdu1", RatingService::Platform::Android);
    rating.showRatingDialog();
    rating.setApplicationId("1234567890", RatingService::Platform::Ios);
    rating.showRatingDialog();
    // The configured address is opened as it stands, with no identifier set on this service.
    engine::DesktopRatingService configured(opener, "market://details?id=org.lumivara.urdu1");
    configured.showRatingDialog();

    engine::DesktopMailComposer mail(opener);
    MailDraft d = feedback();
    // The attachment costs one log line but does not stop the mail: the mailto address is still
    // opened, without it.
    d.attachments = {"/tmp/a.png"};
    LogCapture log;
    mail.compose(d);
    EXPECT_EQ(log.count("cannot carry attachments"), 1);

    EXPECT_EQ(opener.lines(),
              (Lines{"_blank https://play.google.com/store/apps/details?id=org.lumivara.urdu1",
                     "_blank https://apps.apple.com/app/id1234567890",
                     "_blank market://details?id=org.lumivara.urdu1",
                     "_blank mailto:feedback@example.com?subject=Lumivara%20in%20URDU%20Part1"}));
}

TEST(DesktopServices, ShareWritesPictureAndMessageToAFreshFolderAndOpensIt) {
    ScratchFolder dir;
    Lines opened;
    // Takes the place of the desktop's folder opening and notes each folder; returning true
    // reports success.
    engine::DesktopShareService share((dir / "shares").string(), [&](const std::string& folder) {
        opened.push_back(folder);
        return true;
    });
    share.share("Lumivara - \xD8\xA7\xD8\xB1\xD8\xAF\xD9\x88", snapshot(8, 6), "https://x/y");
    share.share("second", snapshot(2, 2), "https://x/z");

    ASSERT_EQ(opened.size(), 2u);
    // The test never creates "shares", so the service has to make it along with the numbered
    // folder. The second share gets a new number instead of overwriting the first.
    EXPECT_EQ(std::filesystem::path(opened[0]), dir / "shares/share-1");
    EXPECT_EQ(std::filesystem::path(opened[1]), dir / "shares/share-2");
    // The message is stored byte for byte as UTF-8, with the link on a line of its own after it.
    EXPECT_EQ(lumivara_test::readAll(dir / "shares/share-1/message.txt"),
              "Lumivara - \xD8\xA7\xD8\xB1\xD8\xAF\xD9\x88\nhttps://x/y\n");
    engine::ImageResult png = engine::loadPng((dir / "shares/share-1/picture.png").string());
    ASSERT_TRUE(png.ok()) << png.error;
    EXPECT_EQ(png.image.width, 8);
    EXPECT_EQ(png.image.height, 6);
    // The pixels must come back unchanged. Since all four channels are 0x80, multiplying colour by
    // alpha on the way would show up, as 0x80 would drop to about 0x40.
    EXPECT_EQ(png.image.rgba, snapshot(8, 6).rgba);
}

TEST(DesktopServices, AShareThatCannotBeWrittenLeavesNothingAndOpensNothing) {
    ScratchFolder dir;
    int opened = 0;
    engine::DesktopShareService share((dir / "shares").string(), [&](const std::string&) {
        ++opened;
        return true;
    });
    LogCapture log;
    // A default BitmapData holds no pixels, so there is no picture to write and the share fails.
    share.share("empty picture", engine::BitmapData{}, "https://x");
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(log.count("share: cannot write"), 1);
    // The failure is reported once and nothing else is logged.
    EXPECT_EQ(log.lines().size(), 1u);
    // A half-finished share must not stay behind, not even as a folder holding just the message.
    EXPECT_FALSE(std::filesystem::exists(dir / "shares/share-1"));
    EXPECT_EQ(share.lastFolder(), "");
}

}  // namespace
