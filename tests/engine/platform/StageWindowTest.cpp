// The window's picture, read back from SDL's software renderer and from the window's own surface
// on the dummy video driver: at the stage's own size it is the snapshot pixel for pixel, also
// after a change that puts up only what changed; in a window of another shape it is the same
// drawing scaled, with black bars; a still picture is not drawn again; the app's exit request
// ends the loop.

#include "engine/platform/StageWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/StagePicture.h"
#include "support/TestRuntime.h"

namespace {

using testing_support::World;

const char* kPage = R"(
symbol Page frames=1
  rect - w=750 h=1334 gradient=#fdf6e3,#c0a080
  ellipse - x=100 y=300 w=300 h=200 fill=#2a6fdb stroke=#000000 strokeWidth=3
  roundrect - x=80 y=900 w=590 h=160 r=40 fill=#e0f0ff80
  text title x=75 y=560 w=600 h=120 font=naskh size=64 color=#5b3a1a marks=#c00000 align=center "بِسْمِ اللَّهِ"
end
)";

class StageWindowPicture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The dummy driver has no screen; keep a developer's real display out of the way too.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        renderer_ = engine::DisplayRenderer::withStandardFonts("").release();
    }
    static void TearDownTestSuite() {
        delete renderer_;
        renderer_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(world.load(kPage));
        ASSERT_TRUE(world.show("Page"));
    }

    std::unique_ptr<engine::StageWindow> open(int w, int h, bool softwareRenderer = true) {
        engine::StageWindowSettings s;
        s.width = w;
        s.height = h;
        s.hidden = true;
        s.softwareRenderer = softwareRenderer;
        std::string error;
        auto window = engine::StageWindow::open(s, error);
        EXPECT_TRUE(window) << error;
        if (window) {
            window->show([this] { return world.runtime.get(); }, *renderer_);
        }
        return window;
    }

    static engine::DisplayRenderer* renderer_;
    World world;
};
engine::DisplayRenderer* StageWindowPicture::renderer_ = nullptr;

/// How many pixels of `window` inside the rectangle at (x, y) differ from `picture`.
int differingPixels(const engine::BitmapData& window, const engine::BitmapData& picture, int x,
                    int y) {
    int differ = 0;
    for (int py = 0; py < picture.height; ++py) {
        for (int px = 0; px < picture.width; ++px) {
            const std::uint8_t* a =
                &window.rgba[((static_cast<std::size_t>(py) + y) * window.width + px + x) * 4];
            const std::uint8_t* b =
                &picture.rgba[(static_cast<std::size_t>(py) * picture.width + px) * 4];
            differ += a[0] != b[0] || a[1] != b[1] || a[2] != b[2] || a[3] != b[3];
        }
    }
    return differ;
}

TEST_F(StageWindowPicture, AtStageSizeTheWindowShowsTheSnapshot) {
    auto window = open(750, 1334);
    ASSERT_TRUE(window);
    ASSERT_EQ(window->rendererName(), "software");
    const engine::BitmapData frame = window->captureFrame();
    ASSERT_EQ(frame.width, 750);
    ASSERT_EQ(frame.height, 1334);
    const engine::BitmapData shot = engine::stageSnapshot(*renderer_, world.runtime->stage());
    EXPECT_EQ(differingPixels(frame, shot, 0, 0), 0);
}

TEST_F(StageWindowPicture, TheWindowSurfaceShowsTheSnapshotAlsoAfterPuttingUpOnlyAChange) {
    auto window = open(750, 1334, false);
    ASSERT_TRUE(window);
    ASSERT_EQ(window->rendererName(), "window surface");
    ASSERT_TRUE(window->step());
    engine::DisplayObject& ellipse = *world.runtime->stage().childAt(0)->asContainer()->childAt(1);
    for (const double x : {140.0, 163.5}) {
        ellipse.setX(x);
        const engine::BitmapData frame = window->captureFrame();
        const engine::BitmapData shot = engine::stageSnapshot(*renderer_, world.runtime->stage());
        ASSERT_EQ(frame.width, 750);
        EXPECT_EQ(differingPixels(frame, shot, 0, 0), 0) << "the ellipse at " << x;
    }
}

TEST_F(StageWindowPicture, OtherShapesShowTheSameDrawingScaledBetweenBars) {
    for (auto [w, h, software] :
         {std::tuple{600, 600, true}, std::tuple{300, 900, true}, std::tuple{300, 900, false}}) {
        auto window = open(w, h, software);
        ASSERT_TRUE(window);
        const engine::StageViewport v = window->viewport();
        ASSERT_TRUE(v.x > 0 || v.y > 0) << w << "x" << h;
        const engine::BitmapData frame = window->captureFrame();
        ASSERT_EQ(frame.width, w);
        engine::Canvas expected(v.width, v.height);
        engine::drawStagePicture(*renderer_, world.runtime->stage(), expected, v.scaleX, v.scaleY);
        EXPECT_EQ(differingPixels(frame, expected.toBitmapData(), v.x, v.y), 0) << w << "x" << h;
        // The bars are black.
        const std::uint8_t* bar = &frame.rgba[0];
        EXPECT_EQ(bar[0] + bar[1] + bar[2], 0) << w << "x" << h;
        const std::uint8_t* last = &frame.rgba[frame.rgba.size() - 4];
        EXPECT_EQ(last[0] + last[1] + last[2], 0) << w << "x" << h;
    }
}

TEST_F(StageWindowPicture, StillPictureIsDrawnOnce) {
    auto window = open(375, 667);
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->step());
    const std::uint64_t first = window->framesDrawn();
    EXPECT_EQ(first, 1u);
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(window->step());
    }
    EXPECT_EQ(window->framesDrawn(), first);
    world.runtime->stage().childAt(0)->setX(10);
    ASSERT_TRUE(window->step());
    EXPECT_EQ(window->framesDrawn(), first + 1);
    ASSERT_TRUE(window->step());
    EXPECT_EQ(window->framesDrawn(), first + 1);
}

// The app's own close button asks the runtime to end; the next step says stop.
TEST_F(StageWindowPicture, AppExitRequestEndsTheLoop) {
    auto window = open(375, 667);
    ASSERT_TRUE(window);
    ASSERT_TRUE(window->step());
    world.runtime->native().requestExit();
    EXPECT_FALSE(window->step());
}

TEST(StageWindow, WithoutADisplayOpeningFailsWithAReason) {
    const char* before = std::getenv("SDL_VIDEODRIVER");
    const std::string saved = before != nullptr ? before : "";
    setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
    std::string error;
    auto window = engine::StageWindow::open({}, error);
    if (before != nullptr) {
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    } else {
        unsetenv("SDL_VIDEODRIVER");
    }
    EXPECT_FALSE(window);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
}

}  // namespace
