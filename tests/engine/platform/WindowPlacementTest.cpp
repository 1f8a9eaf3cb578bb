// Where the window opens, and which saved places are used again.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/platform/WindowPlacement.h"
#include "support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;
using engine::ScreenArea;
using engine::WindowGeometry;

TEST(FreshWindow, TakesMostOfTheUsableHeightInTheStageShapeCentred) {
    struct Case {
        const char* what;
        ScreenArea usable;
        WindowGeometry expected;
    };
    // The first case by hand: 90 % of 1048 is 943.2, cut to 943. The width is 943 * 750 / 1334 =
    // 530. Centring gives x = (1920 - 530) / 2 = 695 and y = 32 + 105 / 2 = 84, so the area's own
    // offset counts. On the portrait screen 90 % of the width, 540, decides instead, and the
    // height follows as 960. An empty area centres the full stage on (0, 0), hence the negative
    // corner.
    const Case cases[] = {
        {"landscape laptop: 90 % of the height", {0, 32, 1920, 1048}, {695, 84, 530, 943, false}},
        // Larger than the stage itself: a projector's picture should fill the screen too.
        {"tall 4K screen: no cap at the stage's size",
         {0, 0, 3840, 2160},
         {1373, 108, 1093, 1944, false}},
        {"portrait phone-shaped screen: the width limits it",
         {0, 0, 600, 1400},
         {30, 220, 540, 960, false}},
        {"second screen to the right", {1920, 0, 1280, 1024}, {2301, 51, 518, 921, false}},
        {"no screen reported: the stage's own size", {0, 0, 0, 0}, {-375, -667, 750, 1334, false}},
    };
    for (const Case& c : cases) {
        const WindowGeometry g = engine::freshWindowGeometry(c.usable, 750, 1334);
        EXPECT_EQ(g, c.expected) << c.what << ": got " << g.x << "," << g.y << " " << g.width << "x"
                                 << g.height;
        // The tolerance takes up the rounding to whole pixels: 540 / 960 is 0.5625 where the stage
        // has 0.5622.
        EXPECT_NEAR(double(g.width) / g.height, 750.0 / 1334.0, 0.002) << c.what;
    }
}

TEST(SavedWindowText, RoundTripsAndRefusesWhatIsNotOneOfOurs) {
    // A negative x is valid, as on a screen left of the main one, and must survive the round trip.
    const WindowGeometry saved{-40, 12, 600, 1000, true};
    std::string why;
    EXPECT_EQ(engine::parseWindowGeometry(engine::formatWindowGeometry(saved), why), saved);

    struct Bad {
        const char* text;
        const char* why;
    };
    // Each text breaks one rule: all five keys present, none twice, none unknown, and values that
    // parse in full. '6OO' is written with letters, and 99999999999 has only digits but does not
    // fit a 32-bit int.
    const Bad bad[] = {
        {"", "a value is missing"},
        {"x=1\ny=2\nwidth=600\nheight=1000\n", "a value is missing"},
        {"x=1\ny=2\nwidth=600\nheight=1000\nfullscreen=maybe\n", "'fullscreen' has the value"},
        {"x=1\ny=2\nwidth=6OO\nheight=1000\nfullscreen=false\n", "'width' has the value '6OO'"},
        {"x=1\ny=2\nwidth=99999999999\nheight=1\nfullscreen=false\n", "'width' has the value"},
        {"x=1\nx=2\ny=2\nwidth=600\nheight=1000\nfullscreen=false\n", "'x' given twice"},
        {"x=1\ny=2\nwidth=600\nheight=1000\nfullscreen=false\ncolour=red\n", "unknown line"},
        {"\x89PNG\r\n\x1a\n", "unknown line"},
    };
    for (const Bad& b : bad) {
        // Cleared so that the reason left by the case before cannot satisfy the search below.
        why.clear();
        EXPECT_FALSE(engine::parseWindowGeometry(b.text, why)) << b.text;
        EXPECT_NE(why.find(b.why), std::string::npos) << b.text << " gave: " << why;
    }
}

TEST(SavedWindowPlace, IsUsedOnlyWhereAScreenShowsIt) {
    const std::vector<ScreenArea> screens = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    struct Case {
        const char* what;
        WindowGeometry saved;
        const char* why;  // nullptr: usable
    };
    // The centre decides whether a place is on a screen. At x = -200 with width 540 the centre is
    // at 70, still on the first screen; at x = 3300 with width 500 it is at 3550, past the second
    // screen's right edge at 3200. The 1200 high window has its centre on the first screen but is
    // taller than its 1080.
    const Case cases[] = {
        {"on the first screen", {100, 50, 540, 960, false}, nullptr},
        {"on the second screen", {2000, 20, 500, 900, false}, nullptr},
        {"half off the edge, centre still on", {-200, 100, 540, 960, false}, nullptr},
        {"the second screen is gone", {3300, 20, 500, 900, false}, "off every screen"},
        {"far above every screen", {100, -5000, 540, 960, false}, "off every screen"},
        {"taller than its screen", {100, 0, 600, 1200, false}, "larger than the screen"},
        {"smaller than the smallest window", {100, 100, 10, 10, false}, "below the smallest"},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(engine::placeableOn(c.saved, screens, why), c.why == nullptr) << c.what;
        if (c.why != nullptr) {
            EXPECT_NE(why.find(c.why), std::string::npos) << c.what << " gave: " << why;
        }
    }
    std::string why;
    EXPECT_FALSE(engine::placeableOn({100, 50, 540, 960, false}, {}, why)) << "no screens at all";
}

class PlacementFile : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folder.
        folder_ = fs::temp_directory_path() /
                  ("lumivara-placement-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        // In a folder not made yet: the user's data folder may not exist at the first close.
        file_ = (folder_ / "data" / "window.conf").string();
    }
    void TearDown() override { fs::remove_all(folder_); }
    const std::vector<ScreenArea> screens_ = {{0, 0, 1280, 1024}};
    fs::path folder_;
    std::string file_;
    testing_support::LogCapture log_;
};

TEST_F(PlacementFile, ASavedPlaceComesBackAndAMissingFileSaysNothing) {
    // The result is empty when there is no place to use, so the caller can fall back to a fresh
    // window.
    EXPECT_FALSE(engine::loadWindowPlacement(file_, screens_));
    EXPECT_TRUE(log_.lines().empty()) << "the first start is not a fault";

    const WindowGeometry saved{30, 40, 500, 890, true};
    ASSERT_TRUE(engine::saveWindowPlacement(file_, saved));
    EXPECT_EQ(engine::loadWindowPlacement(file_, screens_), saved);
    EXPECT_FALSE(fs::exists(file_ + ".new")) << "the temporary file is renamed over the old one";
}

TEST_F(PlacementFile, ADamagedOrOffScreenPlaceIsPassedOverWithOneLine) {
    struct Case {
        const char* what;
        std::string text;
        const char* line;
    };
    // The three cases fail at different stages: the text does not parse, the text parses but no
    // screen shows the place, and the file is too big to be one of ours.
    const Case cases[] = {
        {"damaged", "x=1\ny=", "'y' has the value ''"},
        {"off screen", engine::formatWindowGeometry({5000, 40, 500, 890, false}),
         "off every screen"},
        {"too long", std::string(10000, 'x'), "too long"},
    };
    // No save runs in this test, so the data folder has to be made here before the file can be
    // written.
    fs::create_directories(fs::path(file_).parent_path());
    for (const Case& c : cases) {
        // The unnamed stream closes at the end of the statement, so the text is on disk before the
        // load reads it.
        std::ofstream(file_, std::ios::binary | std::ios::trunc) << c.text;
        // Drops the lines of the case before; otherwise the count of one would fail from the
        // second case on.
        engine::DebugLog::instance().clearKept();
        EXPECT_FALSE(engine::loadWindowPlacement(file_, screens_)) << c.what;
        ASSERT_EQ(log_.lines().size(), 1u) << c.what;
        EXPECT_NE(log_.lines()[0].find(c.line), std::string::npos) << log_.lines()[0];
        EXPECT_NE(log_.lines()[0].find(file_), std::string::npos) << "names the file";
    }
}

TEST_F(PlacementFile, AFolderThatCannotBeWrittenLosesTheNewPlaceOnlyWithALine) {
    // A plain file stands where the folder should be, so making the folder fails whatever rights
    // the user has.
    std::ofstream(folder_ / "blocker") << "";
    const std::string inFolderThatIsAFile = (folder_ / "blocker" / "window.conf").string();
    EXPECT_FALSE(engine::saveWindowPlacement(inFolderThatIsAFile, {0, 0, 500, 890, false}));
    EXPECT_EQ(log_.lines().size(), 1u);
}

}  // namespace
