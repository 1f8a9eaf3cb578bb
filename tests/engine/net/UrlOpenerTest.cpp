/*
 * Checks which addresses may leave the app and what happens to those that may not. The policy
 * function decides on the text of the address alone and can give a reason. The openers apply that
 * decision first, so a refused address is logged and goes no further, while an accepted one is
 * recorded or passed to the platform. Log captures count the lines written along the way.
 */
#include "engine/net/UrlOpener.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/files/LogCapture.h"
#include "engine/net/RecordingUrlOpener.h"
#include "engine/net/SdlUrlOpener.h"
#include "engine/net/UrlPolicy.h"

namespace {

using engine::RecordingUrlOpener;
using lumivara_test::LogCapture;

TEST(UrlPolicy, OpensOnlyTheSchemesTheAppUses) {
    // The scheme is matched without regard to case, and bytes above ASCII are accepted in the rest
    // of the address.
    const std::string allowed[] = {
        "https://play.google.com/store/apps/details?id=com.example.app",
        "http://example.com",
        "HTTPS://EXAMPLE.COM/Path",
        "mailto:someone@example.com?subject=Hi%20there",
        "market://details?id=com.example.app",
        "itms-apps://itunes.apple.com/app/id123456789",
        "itms-appss://apps.apple.com/app/id123456789",
        "https://example.com/\xC3\xBC",  // non-ASCII bytes change nothing about where it goes
    };
    for (const auto& url : allowed) {
        SCOPED_TRACE(url);
        EXPECT_TRUE(engine::isOpenableUrl(url));
    }

    // Beyond unlisted schemes, this covers missing schemes, spaces and control characters
    // anywhere, and listed schemes with nothing after them. The NUL row gives its length, 20 + 1 +
    // 5 = 26, so that the text after the NUL is part of the address.
    const std::string refused[] = {
        "",
        "javascript:alert(1)",
        "JavaScript:alert(1)",
        "file:///etc/passwd",
        "data:text/html,<script>alert(1)</script>",
        "intent://scan/#Intent;scheme=zxing;end",
        "ftp://example.com/file",
        "tel:123",
        "sms:123",
        "example.com/no-scheme",
        "//example.com/protocol-relative",
        ":nothing",
        "1http://example.com",
        "ht tp://example.com",
        "https://example.com/a b",
        "https://example.com/\nSet-Cookie:x",
        std::string("https://example.com/\0.evil", 26),
        "https://example.com/\t",
        "https://example.com/\x7f",
        "https:",
        "https:/one-slash",
        "https:///no-host",
        "mailto:",
        "market:",
        " https://leading-space.example.com",
    };
    for (const auto& url : refused) {
        SCOPED_TRACE(url);
        // Passing the reason is optional, as the accepted addresses above show; when it is passed,
        // a refusal must fill it.
        std::string reason;
        EXPECT_FALSE(engine::isOpenableUrl(url, &reason));
        EXPECT_FALSE(reason.empty());
    }
}

TEST(UrlOpener, RecordsEachOpenedAddressWithItsWindowInOrder) {
    RecordingUrlOpener opener;
    // Without a second argument the window is "_blank", as the first recorded line shows.
    EXPECT_TRUE(opener.open("https://example.com/a"));
    EXPECT_TRUE(opener.open("https://example.com/b?x=1", "_top"));
    EXPECT_TRUE(opener.open("market://details?id=x", "_blank"));
    EXPECT_EQ(opener.lines(), (std::vector<std::string>{"_blank https://example.com/a",
                                                        "_top https://example.com/b?x=1",
                                                        "_blank market://details?id=x"}));
}

TEST(UrlOpener, RefusedAddressIsLoggedOnceAndNeverReachesTheOpener) {
    RecordingUrlOpener recording;
    engine::SdlUrlOpener sdl;  // refused before SDL is asked, so this opens nothing either
    for (engine::UrlOpener* opener :
         {static_cast<engine::UrlOpener*>(&recording), static_cast<engine::UrlOpener*>(&sdl)}) {
        // A new capture for each opener keeps the counts separate, so each must log exactly two
        // lines for its two refusals.
        LogCapture log;
        EXPECT_FALSE(opener->open("javascript:alert(document.cookie)", "_blank"));
        EXPECT_FALSE(opener->open("file:///etc/passwd\nsecond line", "_top"));
        ASSERT_EQ(log.lines().size(), 2u);
        EXPECT_EQ(log.count("url: refused 'javascript:alert(document.cookie)'"), 1);
        // A control character in the address cannot start a second log line.
        EXPECT_EQ(log.count("passwd\\x0asecond line"), 1);
    }
    EXPECT_TRUE(recording.opened().empty());
}

// The address itself is allowed here, so the false result comes from the simulated platform
// failure. It is logged once and stays out of the record, which holds successful opens only.
TEST(UrlOpener, FailingPlatformReportsFalseAndRecordsNothing) {
    RecordingUrlOpener opener;
    opener.setFailing(true);
    LogCapture log;
    EXPECT_FALSE(opener.open("https://example.com/", "_top"));
    EXPECT_EQ(log.count("could not open"), 1);
    EXPECT_TRUE(opener.opened().empty());
}

}  // namespace
