// Full screen on SDL's dummy video driver (a 1024 x 768 screen): the stage stays letterboxed,
// and the window's place is kept through full screen and between runs.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "engine/platform/StageWindow.h"
#include "support/TestRuntime.h"

namespace {

namespace fs = std::filesystem;

// Each test starts without a saved place. The folder is removed and not made again, so the first
// window opens fresh and its closing has to create both folder and file.
class WindowFullScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        // Set before a window opens, because SDL reads the variable when its video starts and
        // picks a driver then.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        folder_ = fs::temp_directory_path() / ("lumivara-fullscreen-" + std::to_string(::getpid()));
        fs::remove_all(folder_);
        file_ = (folder_ / "window.conf").string();
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::unique_ptr<engine::StageWindow> open() {
        engine::StageWindowSettings s;
        // Shown: SDL carries out full screen for visible windows only (the dummy shows nothing).
        s.softwareRenderer = true;
        // Both windows of the test share this file, so the second opens from what the first wrote
        // on closing.
        s.placementFile = file_;
        std::string error;
        auto window = engine::StageWindow::open(s, error);
        // ASSERT_TRUE cannot be used in a function that returns a value, so a failure is only
        // recorded here and the caller must check the pointer.
        EXPECT_TRUE(window) << error;
        return window;
    }
    std::string saved() const {
        // A missing file reads as empty text, which makes the searches for a key fail.
        std::ifstream in(file_);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    fs::path folder_;
    std::string file_;
    testing_support::LogCapture log_;
};

TEST_F(WindowFullScreen, LetterboxesTheStageAndKeepsThePlaceOutsideIt) {
    {
        // The place is written when the window is destroyed at the end of this block, so saved()
        // has to be called after it.
        auto window = open();
        ASSERT_TRUE(window);
        const engine::StageViewport before = window->viewport();
        window->toggleFullScreen();
        ASSERT_TRUE(window->fullScreen());
        const engine::StageViewport full = window->viewport();
        EXPECT_EQ(full.outputWidth, 1024);
        EXPECT_EQ(full.outputHeight, 768);
        // The portrait stage across the screen's whole height, bars left and right.
        EXPECT_EQ(full.height, 768);
        // 768 * 750 / 1334 is 431.8, so the stage is about 432 pixels wide and starts near x =
        // (1024 - 432) / 2 = 296.
        EXPECT_NEAR(full.width, 768 * 750.0 / 1334.0, 1);
        EXPECT_NEAR(full.x, (1024 - full.width) / 2.0, 1);
        EXPECT_EQ(full.y, 0);
        EXPECT_LT(before.outputHeight, full.outputHeight) << "a fresh window leaves some screen";
    }
    const std::string closedFull = saved();
    EXPECT_NE(closedFull.find("fullscreen=true"), std::string::npos) << closedFull;
    EXPECT_EQ(closedFull.find("height=768"), std::string::npos)
        << "the size outside full screen is kept, not the screen's: " << closedFull;

    {
        auto window = open();
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->fullScreen()) << "closed full screen, opened full screen";
        window->toggleFullScreen();
        EXPECT_FALSE(window->fullScreen());
    }
    const std::string closedWindowed = saved();
    EXPECT_NE(closedWindowed.find("fullscreen=false"), std::string::npos) << closedWindowed;
    // Compares the text before the fullscreen entry, so that entry's own change from true to false
    // does not count.
    EXPECT_EQ(closedWindowed.substr(0, closedWindowed.find("fullscreen")),
              closedFull.substr(0, closedFull.find("fullscreen")))
        << "leaving full screen gives back the size it had before";
    EXPECT_TRUE(log_.lines().empty() || log_.lines()[0].find("saved place") == std::string::npos);
}

}  // namespace
