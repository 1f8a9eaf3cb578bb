// Window positions to stage units: whatever the window's size, shape and pixel density, a press
// lands on the element drawn under it, and a press on a bar beside the stage lands on no element.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/Button.h"
#include "engine/platform/StageViewport.h"
#include "support/TestRuntime.h"

namespace {

using engine::Point;
using testing_support::World;

// Five 100 x 100 buttons: one in each corner of the 750 x 1334 stage and one in the middle.
const char* kTargets = R"(
symbol Targets frames=1
  child tl Square x=0 y=0
  child tr Square x=650 y=0
  child bl Square x=0 y=1234
  child br Square x=650 y=1234
  child mid Square x=325 y=617
end
symbol Square kind=button frames=1
  rect - w=100 h=100 fill=#336699
end
)";

struct Probe {
    bool touch;  // point is a fraction of the window; otherwise window coordinates
    Point at;
    const char* lands;  // the element's name, or "stage" for none
};

struct WindowCase {
    const char* name;
    int windowWidth, windowHeight, outputWidth, outputHeight;
    std::vector<Probe> probes;
};

// Expected positions worked out by hand from the fit: the stage is scaled by the smaller of
// the two ratios and centred.
const WindowCase kCases[] = {
    {"ExactSize",
     750,
     1334,
     750,
     1334,
     {{false, {50, 50}, "tl"},
      {false, {749, 0}, "tr"},
      {false, {749, 1333}, "br"},
      {false, {374, 666}, "mid"},
      {false, {300, 666}, "stage"},
      {true, {0.5, 0.5}, "mid"}}},
    // Half as many window coordinates as pixels: each coordinate is two stage units.
    {"HighDensity",
     375,
     667,
     750,
     1334,
     {{false, {25, 25}, "tl"},
      {false, {350, 642}, "br"},
      {false, {10, 642}, "bl"},
      {false, {187, 333}, "mid"},
      {false, {160, 333}, "stage"},
      {true, {0.99, 0.01}, "tr"}}},
    // Square window: the stage is 562 pixels wide and starts at x = 219, bars at both sides.
    {"WideWithBars",
     1000,
     1000,
     1000,
     1000,
     {{false, {256, 37}, "tl"},
      {false, {230, 37}, "tl"},
      {false, {210, 37}, "stage"},
      {false, {744, 962}, "br"},
      {false, {790, 962}, "stage"},
      {false, {500, 500}, "mid"},
      {true, {0.23, 0.96}, "bl"},
      {true, {0.2, 0.96}, "stage"}}},
    // Narrow tall window: the stage is 711 pixels high and starts at y = 144.
    {"TallWithBars",
     400,
     1000,
     400,
     1000,
     {{false, {26, 170}, "tl"},
      {false, {26, 140}, "stage"},
      {false, {373, 828}, "br"},
      {false, {373, 860}, "stage"},
      {false, {200, 500}, "mid"}}},
};

class StageViewportMapping : public ::testing::TestWithParam<WindowCase> {};

TEST_P(StageViewportMapping, PressLandsOnTheElementDrawnThere) {
    const WindowCase& c = GetParam();
    World world;
    ASSERT_TRUE(world.load(kTargets));
    ASSERT_TRUE(world.show("Targets"));
    const engine::StageViewport v =
        engine::fitStage(c.windowWidth, c.windowHeight, c.outputWidth, c.outputHeight, 750, 1334);
    for (const Probe& p : c.probes) {
        const Point stage = p.touch ? v.touchToStage(p.at.x, p.at.y) : v.windowToStage(p.at);
        engine::DisplayObject* target = world.runtime->input().targetAt(stage);
        const std::string name = target->kind() == std::string("stage") ? "stage" : target->name();
        EXPECT_EQ(name, p.lands) << (p.touch ? "touch " : "window ") << p.at.x << "," << p.at.y
                                 << " -> stage " << stage.x << "," << stage.y;
    }
}

TEST_P(StageViewportMapping, StageFitsWholeAndCentred) {
    const WindowCase& c = GetParam();
    const engine::StageViewport v =
        engine::fitStage(c.windowWidth, c.windowHeight, c.outputWidth, c.outputHeight, 750, 1334);
    EXPECT_TRUE(v.width == c.outputWidth || v.height == c.outputHeight);
    EXPECT_LE(v.x + v.width, c.outputWidth);
    EXPECT_LE(v.y + v.height, c.outputHeight);
    EXPECT_LE(std::abs((c.outputWidth - v.width) - 2 * v.x), 1);
    EXPECT_LE(std::abs((c.outputHeight - v.height) - 2 * v.y), 1);
    // The shape is kept to within the rounding of one pixel.
    EXPECT_NEAR(v.scaleX, v.scaleY, 1.0 / 750);
    const Point corner = v.stageToWindow({750, 1334});
    const Point back = v.windowToStage(corner);
    EXPECT_NEAR(back.x, 750, 1e-9);
    EXPECT_NEAR(back.y, 1334, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(Windows, StageViewportMapping, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StageViewport, EmptyDrawableHasNoPicture) {
    const engine::StageViewport v = engine::fitStage(0, 0, 0, 0, 750, 1334);
    EXPECT_TRUE(v.empty());
}

}  // namespace
