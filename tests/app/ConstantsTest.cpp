// The settings: composed values and the configuration file's checks.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "app/Constants.h"
#include "app/settings/ConfigurationFile.h"
#include "app/settings/ValueForms.h"
#include "support/TestRuntime.h"

namespace {

using lumivara::ConfigurationValues;
using lumivara::Constants;

// The text is compared letter for letter, spacing included, so any separator put between the
// pieces would fail. It ends in the store address, which is itself composed from the host and the
// application id.
TEST(Constants, TheDescriptionIsItsFourPiecesWithNothingBetweenThem) {
    ConfigurationValues v;
    v.STORE_WEB_HOST = "play.google.com";
    v.ANDROID_ID = "org.example.primer";
    // The composed strings are made from the values given here, so both have to be set before this
    // call.
    Constants::use(v);
    EXPECT_EQ(Constants::strApplicationURL,
              "https://play.google.com/store/apps/details?id=org.example.primer");
    EXPECT_EQ(Constants::strDescription,
              "Lumivara is very first book to understand how to read holy Quran from "
              "beginning.It is for persons who know URDU language.it has sound for each words in "
              "all 10 chapters. It also has a matching game for alphabets. It has a TEST also. "
              "Get it at https://play.google.com/store/apps/details?id=org.example.primer");
    // The settings are shared by the whole process, so the defaults are put back for the tests
    // that follow. The checks above are EXPECTs, which let this line run even when one of them
    // fails.
    Constants::use(ConfigurationValues{});
}

TEST(Constants, FixedValues) {
    EXPECT_TRUE(Constants::isGooglePlayStore);
    EXPECT_EQ(Constants::STAGE_WIDTH, 750);
    EXPECT_EQ(Constants::STAGE_HEIGHT, 1334);
    EXPECT_EQ(Constants::SHARED_OBJ_NAME, "lumivara_urdu1_free");
    EXPECT_EQ(Constants::strAppName, "Lumivara in URDU Part1");
    // Visited through pointers, so the constants themselves are looked at and not copies.
    for (const std::string* name : {&Constants::GO_TO_CREDITS, &Constants::SPIN_FRONT,
                                    &Constants::HIDE_DIM, &Constants::CARD_FADE_OUT}) {
        EXPECT_FALSE(name->empty());
    }
    EXPECT_EQ(Constants::GO_TO_CREDITS, "GO_TO_CREDITS");
    EXPECT_EQ(Constants::CARD_FADE_OUT, "CARD_FADE_OUT");
}

// The text opens with a byte order mark straight before a comment; were the mark not skipped, that
// line would be no comment and would be reported. Keys come with and without spaces around the
// "=", and the spaces must not end up in the value.
TEST(Configuration, AWellFormedFileSetsEveryValue) {
    testing_support::LogCapture log;
    const auto v = lumivara::parseConfiguration(
        "\xEF\xBB\xBF# shipped values\n"
        "APPID = 987654321\n"
        "ANDROID_ID=com.example.reader\n"
        "STORE_WEB_HOST = play.google.com\n"
        "FB_APPS_URL = https://facebook.com/example\n"
        "strOtherApp1URL = https://example.com/1\n"
        "strOtherApp2URL = https://example.com/2\n"
        "strOtherApp3URL = https://example.com/3\n"
        "strOtherApp4URL = https://example.com/4?x=1\n"
        "FEEDBACK_ADDRESS = help@example.com\n"
        "VIDEO_CHANNEL_URL = https://video.example.com/c/x?sub_confirmation=1\n"
        "CHECKOUT_HOST = pay.example.com\n"
        "HOSTED_BUTTON_ID = ABCDEFGH12345\n"
        "BANK_ACCOUNT_TITLE = Example Trust\n"
        "BANK_NAME = Example Bank\n"
        "BANK_IBAN = GB82WEST12345698765432\n",
        "test.conf");
    // An empty log covers the keys that are not compared below: a missing or refused one would
    // have left a line.
    EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.lines());
    EXPECT_EQ(v.APPID, "987654321");
    EXPECT_EQ(v.ANDROID_ID, "com.example.reader");
    // The line is split at its first "=" only, so the one inside the address stays part of the
    // value.
    EXPECT_EQ(v.strOtherApp4URL, "https://example.com/4?x=1");
    EXPECT_EQ(v.HOSTED_BUTTON_ID, "ABCDEFGH12345");
    EXPECT_EQ(v.BANK_IBAN, "GB82WEST12345698765432");
}

// A setting and a value that its form must refuse.
struct BadValue {
    const char* key;
    const char* value;
};

class ConfigurationBadValue : public ::testing::TestWithParam<BadValue> {};

TEST_P(ConfigurationBadValue, KeepsTheDefaultAndNamesTheKeyInOneLine) {
    testing_support::LogCapture log;
    const BadValue& bad = GetParam();
    std::string text;
    // Every other key well-formed, so the only line is about the bad one.
    const ConfigurationValues defaults;
    // The defaults serve as the good values, so each of them has to pass the checks itself; one
    // that did not would add a second line to the log.
    const std::pair<const char*, std::string> keys[] = {
        {"APPID", defaults.APPID},
        {"ANDROID_ID", defaults.ANDROID_ID},
        {"STORE_WEB_HOST", defaults.STORE_WEB_HOST},
        {"FB_APPS_URL", defaults.FB_APPS_URL},
        {"strOtherApp1URL", defaults.strOtherApp1URL},
        {"strOtherApp2URL", defaults.strOtherApp2URL},
        {"strOtherApp3URL", defaults.strOtherApp3URL},
        {"strOtherApp4URL", defaults.strOtherApp4URL},
        {"FEEDBACK_ADDRESS", defaults.FEEDBACK_ADDRESS},
        {"VIDEO_CHANNEL_URL", defaults.VIDEO_CHANNEL_URL},
        {"CHECKOUT_HOST", defaults.CHECKOUT_HOST},
        {"HOSTED_BUTTON_ID", defaults.HOSTED_BUTTON_ID},
        {"BANK_ACCOUNT_TITLE", defaults.BANK_ACCOUNT_TITLE},
        {"BANK_NAME", defaults.BANK_NAME},
        {"BANK_IBAN", defaults.BANK_IBAN},
    };
    for (const auto& [key, value] : keys) {
        // The key is compared as a std::string because two plain character pointers would be
        // compared by address.
        text += std::string(key) + " = " + (key == std::string(bad.key) ? bad.value : value) + "\n";
    }
    const auto v = lumivara::parseConfiguration(text, "bad.conf");
    // One line, not two: a refused value is not reported a second time as a missing key.
    ASSERT_EQ(log.lines().size(), 1u) << ::testing::PrintToString(log.lines());
    EXPECT_NE(log.lines()[0].find(bad.key), std::string::npos) << log.lines()[0];
    // For a case about one of these five keys, its own line shows that the default was kept; the
    // others show that a bad value does not disturb its neighbours.
    EXPECT_EQ(v.APPID, defaults.APPID);
    EXPECT_EQ(v.ANDROID_ID, defaults.ANDROID_ID);
    EXPECT_EQ(v.FB_APPS_URL, defaults.FB_APPS_URL);
    EXPECT_EQ(v.HOSTED_BUTTON_ID, defaults.HOSTED_BUTTON_ID);
    EXPECT_EQ(v.CHECKOUT_HOST, defaults.CHECKOUT_HOST);
}

// The values lie close to good ones, so each tests one rule. The first button id has 12 characters
// where the accepted one has 13, and the second has 13 but in small letters. The host is refused
// for the path behind it, the account number for its spaces and the title for an escape character.
const BadValue kBadValues[] = {
    {"APPID", "12a45"},
    {"APPID", ""},
    {"ANDROID_ID", "noDots"},
    {"ANDROID_ID", "org..example"},
    {"ANDROID_ID", "org.example.app;rm"},
    {"FB_APPS_URL", "http://facebook.com/x"},
    {"strOtherApp2URL", "javascript:alert(1)"},
    {"strOtherApp3URL", "https://exa mple.com"},
    {"VIDEO_CHANNEL_URL", "https://"},
    {"HOSTED_BUTTON_ID", "ABCDEFGH1234"},
    {"HOSTED_BUTTON_ID", "abcdefgh12345"},
    {"CHECKOUT_HOST", "pay.example.com/evil"},
    {"BANK_IBAN", "PK36 SCBL 0000 0011 2345 6702"},
    {"BANK_ACCOUNT_TITLE", "Trust\x1b[2J"},
    {"FEEDBACK_ADDRESS", "no-at-sign.example.com"},
    {"STORE_WEB_HOST", "-bad-.example.com"},
};
INSTANTIATE_TEST_SUITE_P(Forms, ConfigurationBadValue, ::testing::ValuesIn(kBadValues),
                         [](const auto& info) {
                             // Several cases share a key, so the index makes the names unique:
                             // APPID_0 and APPID_1.
                             return std::string(info.param.key) + "_" + std::to_string(info.index);
                         });

TEST(Configuration, AMissingFileOrKeyKeepsTheDefaultsAndSaysSo) {
    testing_support::LogCapture log;
    const auto missing = lumivara::readConfigurationFile("/nonexistent/lumivara.conf");
    EXPECT_EQ(missing.APPID, ConfigurationValues{}.APPID);
    // A missing file is reported once, by its path, and not once for each key it would have held.
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find("/nonexistent/lumivara.conf"), std::string::npos);

    log.lines();
    // Drops the line about the missing file, so what is found below comes from the second parse
    // alone.
    engine::DebugLog::instance().clearKept();
    // The second line has no "=", so it is reported by source name and line number as p:2:, while
    // the good line before it still counts.
    const auto partial = lumivara::parseConfiguration("APPID = 42\nnot a setting line\n", "p");
    EXPECT_EQ(partial.APPID, "42");
    EXPECT_EQ(partial.ANDROID_ID, ConfigurationValues{}.ANDROID_ID);
    bool namedAndroidId = false;
    bool namedTheBadLine = false;
    // The lines are searched and not counted, because the text leaves out other keys besides
    // ANDROID_ID.
    for (const auto& line : log.lines()) {
        namedAndroidId = namedAndroidId || line.find("ANDROID_ID") != std::string::npos;
        namedTheBadLine = namedTheBadLine || line.find("p:2:") != std::string::npos;
    }
    EXPECT_TRUE(namedAndroidId);
    EXPECT_TRUE(namedTheBadLine);
}

TEST(Configuration, TheShippedFileIsClean) {
    testing_support::LogCapture log;
    const auto v =
        lumivara::readConfigurationFile(LUMIVARA_SOURCE_DIR "/content/config/lumivara.conf");
    // No line in the log means that each known key is present in the shipped file and passes its
    // check.
    EXPECT_TRUE(log.lines().empty()) << ::testing::PrintToString(log.lines());
    EXPECT_TRUE(lumivara::forms::isReverseDomainName(v.ANDROID_ID));
}

}  // namespace
