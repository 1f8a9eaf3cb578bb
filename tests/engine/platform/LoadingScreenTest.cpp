// The loading screen: when it shows, and the bar it draws.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "engine/core/LoadProgress.h"
#include "engine/library/SymbolLibrary.h"
#include "engine/platform/LoadingScreen.h"

namespace {

using engine::LoadingBar;
using engine::LoadingPacer;

// The reports go to one pacer in time order, and a row's answer depends on what was drawn before
// it. After the draw at 333'000, the report 17'000 later is too early and the one 33'000 later is
// drawn.
TEST(LoadingPacer, WaitsAThirdOfASecondThenDrawsAtMostAtTheFrameRate) {
    struct Report {
        engine::Micros at;
        double fraction;
        bool drawn;
        const char* why;
    };
    const Report reports[] = {
        {0, 0.0, false, "a quick start never shows it"},
        {200'000, 0.4, false, ""},
        {332'999, 0.5, false, ""},
        {333'000, 0.5, true, "a third of a second: it appears"},
        {350'000, 0.6, false, "redrawn no faster than the frame rate"},
        {366'000, 0.7, true, ""},
        {500'000, 0.7, false, "the bar has not moved"},
        {501'000, 1.0, true, "the full bar is drawn"},
        {502'000, 1.0, false, ""},
    };
    LoadingPacer pacer;
    for (const Report& r : reports) {
        EXPECT_EQ(pacer.due(r.at, r.fraction), r.drawn) << r.at << " us: " << r.why;
    }
    EXPECT_TRUE(pacer.shown());
}

// Only 1'000 microseconds separate the two draws, far less than the usual gap, so a full bar must
// skip the wait.
TEST(LoadingPacer, TheFullBarIsDrawnEvenRightAfterAnother) {
    LoadingPacer pacer;
    ASSERT_TRUE(pacer.due(400'000, 0.9));
    EXPECT_TRUE(pacer.due(401'000, 1.0));
}

TEST(LoadingPicture, FillsTheShareOfTheBarThatIsDone) {
    // The stage at half size: the bar's track spans x 62.5 to 312.5 at y 333.5.
    const double scale = 0.5;
    // 375 by 667 is half of a 750 by 1334 stage, matching the scale.
    engine::Canvas canvas(375, 667);
    // The middle of the track falls at 333.5, which the cast cuts to pixel row 333.
    const int y = static_cast<int>((LoadingBar::kTrack.y + LoadingBar::kTrack.height / 2) * scale);
    // Turns a share of the track into a pixel column: 0.25 gives 62.5 + 250 * 0.25 = 125.
    auto x = [&](double shareOfTrack) {
        return static_cast<int>((LoadingBar::kTrack.x + LoadingBar::kTrack.width * shareOfTrack) *
                                scale);
    };
    for (double fraction : {0.0, 0.3, 0.75, 1.0}) {
        drawLoadingPicture(canvas, scale, scale, fraction);
        EXPECT_EQ(canvas.pixelAt(5, 5), LoadingBar::kPage) << "the page round the bar";
        // No sample equals one of the fractions, so the edge of the fill, where rounding could
        // decide the colour, is not tested. At 0.75, the sample at 0.7 is filled and the one at
        // 0.8 is not.
        for (double at : {0.05, 0.25, 0.5, 0.7, 0.8, 0.95}) {
            const engine::Rgba want =
                at < fraction ? LoadingBar::kFillColour : LoadingBar::kTrackColour;
            EXPECT_EQ(canvas.pixelAt(x(at), y), want)
                << "fraction " << fraction << ", " << at << " along the bar";
        }
    }
    drawLoadingPicture(canvas, scale, scale, 7.5);
    EXPECT_EQ(canvas.pixelAt(x(0.95), y), LoadingBar::kFillColour) << "clamped to a full bar";
}

TEST(LoadProgress, TheLibraryReportsEachFileBeforeItIsReadThenTheWhole) {
    namespace fs = std::filesystem;
    // The process id in the name keeps test runs going on at the same time out of each other's
    // folder.
    const fs::path folder =
        fs::temp_directory_path() / ("lumivara-progress-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    for (const char* name : {"a", "b", "c", "d"}) {
        // The stream is a temporary, so each file is flushed and closed at the end of this
        // statement, before the library reads it.
        std::ofstream(folder / (std::string(name) + ".lib"))
            << "symbol " << name << " frames=1\nend\n";
    }
    std::vector<double> heard;
    engine::setLoadProgressListener([&](double f) { heard.push_back(f); });
    engine::SymbolLibrary library;
    library.addFolder(folder.string());
    // The listener holds a reference to heard and is not tied to this library, so it must be
    // removed before the test returns. It also means the final 1 has to arrive during addFolder,
    // not finish.
    engine::setLoadProgressListener(nullptr);
    fs::remove_all(folder);
    EXPECT_TRUE(library.finish());
    // With four files, the report before each is the number already read over 4, and 1 follows the
    // last. Quarters are exact in binary, so comparing doubles for equality works here.
    EXPECT_EQ(heard, (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
}

}  // namespace
