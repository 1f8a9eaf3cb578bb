// Drawing display trees: small trees from library text, checked pixel by pixel where the
// geometry says exactly what each pixel must be.

#include "engine/render/DisplayRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/display/Bitmap.h"
#include "engine/display/Button.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "support/TestRuntime.h"

namespace {

using engine::Canvas;
using engine::DisplayRenderer;
using engine::Rgba;
using testing_support::World;

int channel(Rgba c, int index) {
    return static_cast<int>((c >> (24 - 8 * index)) & 0xff);
}

/// Every channel within `tolerance` of the expected colour.
::testing::AssertionResult near(Rgba got, Rgba want, int tolerance) {
    for (int i = 0; i < 4; ++i) {
        if (std::abs(channel(got, i) - channel(want, i)) > tolerance) {
            char buf[64];
            std::snprintf(buf, sizeof buf, "got #%08x, expected #%08x", got, want);
            return ::testing::AssertionFailure() << buf;
        }
    }
    return ::testing::AssertionSuccess();
}

struct Probe {
    int x, y;
    Rgba color;
    int tolerance;
};

struct TreeCase {
    const char* name;
    const char* library;  // its symbol "Tree" is put on the stage
    std::vector<Probe> probes;
};

// A 40 x 40 canvas, white, the tree drawn at scale 1.
const TreeCase kTrees[] = {
    {"NestedTransformsCompose",
     R"(symbol Tree frames=1
          child outer Box x=10 y=5 scale=2
        end
        symbol Box frames=1
          child inner Dot x=1 y=1 scaleX=1.5
        end
        symbol Dot frames=1
          rect - w=2 h=2 fill=#ff0000
        end)",
     // Dot covers local 0..2 -> inner 0..3 x 0..2 -> outer 1..4 x 1..3 -> device 12..18 x 7..11.
     {{12, 7, 0xff0000ff, 0},
      {17, 10, 0xff0000ff, 0},
      {11, 8, 0xffffffff, 0},
      {18, 8, 0xffffffff, 0},
      {15, 6, 0xffffffff, 0},
      {15, 11, 0xffffffff, 0}}},
    {"AlphaMultipliesDownTheTree",
     R"(symbol Tree frames=1
          child half Half alpha=0.5
          rect - x=20 w=10 h=10 fill=#0000ff alpha=0.25
        end
        symbol Half frames=1
          rect - w=10 h=10 fill=#ff0000 alpha=0.5
        end)",
     // Red at 0.25 over white: 255, 191, 191. Blue at 0.25: 191, 191, 255.
     {{5, 5, 0xffbfbfff, 2}, {25, 5, 0xbfbfffff, 2}, {15, 5, 0xffffffff, 0}}},
    {"HiddenAndTransparentDrawNothing",
     R"(symbol Tree frames=1
          child gone Box visible=false
          rect - x=20 w=10 h=10 fill=#000000 visible=false
          rect - x=20 y=20 w=10 h=10 fill=#000000 alpha=0
          child shown Box y=20
        end
        symbol Box frames=1
          rect - w=10 h=10 fill=#00ff00
        end)",
     {{5, 5, 0xffffffff, 0},
      {25, 5, 0xffffffff, 0},
      {25, 25, 0xffffffff, 0},
      {5, 25, 0x00ff00ff, 0}}},
    {"LaterChildrenDrawOnTop",
     R"(symbol Tree frames=1
          rect - w=20 h=20 fill=#ff0000
          rect - x=10 y=10 w=20 h=20 fill=#0000ff80
        end)",
     // Half blue over red where they overlap.
     {{5, 5, 0xff0000ff, 0}, {15, 15, 0x7f0080ff, 2}, {25, 25, 0x7f7fffff, 2}}},
    {"EdgesOffTheGridAreBlended",
     R"(symbol Tree frames=1
          rect - x=4.5 y=4 w=10 h=4 fill=#000000
          ellipse - x=10 y=20 w=20 h=10 fill=#000000
        end)",
     // Half a pixel of black at the rect's left and right edges; the ellipse's widest row ends
     // inside pixel 10 and 29, its middle is solid.
     {{4, 5, 0x808080ff, 3},
      {5, 5, 0x000000ff, 0},
      {14, 5, 0x808080ff, 3},
      {20, 25, 0x000000ff, 0},
      {3, 5, 0xffffffff, 0}}},
    {"StrokeIsCentredOnTheOutline",
     R"(symbol Tree frames=1
          rect - x=10 y=10 w=20 h=20 stroke=#000000 strokeWidth=2
        end)",
     // The line runs from 9 to 11 around the box; inside and outside stay white.
     {{9, 20, 0x000000ff, 0},
      {10, 20, 0x000000ff, 0},
      {8, 20, 0xffffffff, 0},
      {11, 20, 0xffffffff, 0},
      {20, 30, 0x000000ff, 0},
      {20, 20, 0xffffffff, 0}}},
    {"VerticalGradientRunsTopToBottom",
     R"(symbol Tree frames=1
          rect - w=40 h=40 gradient=#000000,#ffffff@90
        end)",
     {{20, 0, 0x030303ff, 4},
      {20, 39, 0xfcfcfcff, 4},
      {0, 20, 0x818181ff, 4},
      {39, 20, 0x818181ff, 4}}},
    {"HorizontalGradientRunsLeftToRight",
     R"(symbol Tree frames=1
          rect - x=10 w=20 h=40 gradient=#ff0000,#0000ff@0
        end)",
     {{10, 5, 0xf60009ff, 8}, {29, 35, 0x0900f6ff, 8}, {20, 20, 0x7f0080ff, 8}}},
};

class DisplayRendererTree : public ::testing::TestWithParam<TreeCase> {};

TEST_P(DisplayRendererTree, PixelsMatchTheGeometry) {
    const TreeCase& c = GetParam();
    World world;
    ASSERT_TRUE(world.load(c.library));
    ASSERT_TRUE(world.show("Tree"));
    Canvas canvas(40, 40);
    canvas.clear(0xffffffff);
    DisplayRenderer renderer(nullptr);
    renderer.drawOnStage(canvas, world.runtime->stage());
    for (const Probe& p : c.probes) {
        EXPECT_TRUE(near(canvas.pixelAt(p.x, p.y), p.color, p.tolerance)) << p.x << "," << p.y;
    }
}

INSTANTIATE_TEST_SUITE_P(Trees, DisplayRendererTree, ::testing::ValuesIn(kTrees),
                         [](const auto& info) { return std::string(info.param.name); });

// An object drawn on its own still appears where it is on the stage, inside its ancestors'
// transforms and alpha; under a hidden ancestor it does not appear at all.
TEST(DisplayRenderer, ObjectDrawnAloneKeepsItsPlaceOnTheStage) {
    World world;
    ASSERT_TRUE(world.load(R"(
        symbol Tree frames=1
          child outer Box x=10 y=10 scale=2 alpha=0.5
        end
        symbol Box frames=1
          rect dot x=1 y=1 w=2 h=2 fill=#000000
        end)"));
    auto tree = world.show("Tree");
    ASSERT_TRUE(tree);
    auto* outer = tree->childAs<engine::Container>("outer");
    ASSERT_NE(outer, nullptr);
    engine::DisplayObject* dot = outer->childByName("dot");
    ASSERT_NE(dot, nullptr);
    DisplayRenderer renderer(nullptr);
    Canvas canvas(20, 20);
    canvas.clear(0xffffffff);
    renderer.drawOnStage(canvas, *dot);
    EXPECT_TRUE(near(canvas.pixelAt(12, 12), 0x808080ff, 2));
    EXPECT_TRUE(near(canvas.pixelAt(15, 15), 0x808080ff, 2));
    EXPECT_TRUE(near(canvas.pixelAt(11, 11), 0xffffffff, 0));
    EXPECT_TRUE(near(canvas.pixelAt(16, 16), 0xffffffff, 0));

    tree->setVisible(false);
    canvas.clear(0xffffffff);
    renderer.drawOnStage(canvas, *dot);
    EXPECT_TRUE(near(canvas.pixelAt(13, 13), 0xffffffff, 0));
}

TEST(DisplayRenderer, ButtonShowsItsPressedArtWhilePressed) {
    World world;
    ASSERT_TRUE(world.load(R"(
        symbol Go kind=button frames=2
          rect - frames=1 w=10 h=10 fill=#00ff00
          rect - frames=2 w=10 h=10 fill=#ff0000
        end)"));
    auto button = world.show<engine::Button>("Go");
    ASSERT_TRUE(button);
    DisplayRenderer renderer(nullptr);
    Canvas canvas(10, 10);
    renderer.drawOnStage(canvas, world.runtime->stage());
    EXPECT_EQ(canvas.pixelAt(5, 5), 0x00ff00ffu);
    button->setPressed(true);
    renderer.drawOnStage(canvas, world.runtime->stage());
    EXPECT_EQ(canvas.pixelAt(5, 5), 0xff0000ffu);
}

/// A 2 x 2 picture: red, green / blue, white.
std::shared_ptr<const engine::BitmapData> checker() {
    auto data = std::make_shared<engine::BitmapData>();
    data->width = data->height = 2;
    data->rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
    return data;
}

/// How many distinct colours a canvas holds.
std::size_t colours(const Canvas& c) {
    std::vector<Rgba> seen;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            if (std::find(seen.begin(), seen.end(), c.pixelAt(x, y)) == seen.end()) {
                seen.push_back(c.pixelAt(x, y));
            }
        }
    }
    return seen.size();
}

// A 2 x 2 picture stretched over 16 x 16 pixels: without smoothing it stays four blocks of
// colour, with smoothing the colours blend between the pixel centres. The snapshot's policy
// smooths a picture whose own flag says not to.
TEST(DisplayRenderer, BitmapSmoothingFollowsTheFlagOrThePolicy) {
    auto bitmap = std::make_shared<engine::Bitmap>();
    bitmap->setData(checker());
    bitmap->setDrawSize(16, 16);
    bitmap->setSmoothing(false);
    DisplayRenderer renderer(nullptr);
    Canvas canvas(16, 16);

    renderer.drawOnStage(canvas, *bitmap);
    EXPECT_EQ(colours(canvas), 4u);
    EXPECT_EQ(canvas.pixelAt(7, 7), 0xff0000ffu);
    EXPECT_EQ(canvas.pixelAt(8, 8), 0xffffffffu);

    renderer.drawOnStage(canvas, *bitmap, DisplayRenderer::Smoothing::Always);
    EXPECT_GT(colours(canvas), 16u);
    EXPECT_EQ(canvas.pixelAt(0, 0), 0xff0000ffu);  // corners keep the source colour
    // Pixel 8's centre is 0.5625 of the way from the red source pixel to the green one.
    EXPECT_TRUE(near(canvas.pixelAt(8, 0), 0x6f8f00ff, 2));

    bitmap->setSmoothing(true);
    Canvas again(16, 16);
    renderer.drawOnStage(again, *bitmap);
    EXPECT_EQ(again.toBitmapData().rgba, canvas.toBitmapData().rgba);
}

// New pixels for a bitmap show at once: the premultiplied copy kept for drawing follows the
// data it was made from. A bitmap with no pixels yet draws nothing.
TEST(DisplayRenderer, BitmapShowsItsCurrentPixels) {
    auto bitmap = std::make_shared<engine::Bitmap>();
    bitmap->setDrawSize(4, 4);
    DisplayRenderer renderer(nullptr);
    Canvas canvas(4, 4);
    canvas.clear(0xffffffff);
    renderer.drawOnStage(canvas, *bitmap);
    EXPECT_EQ(canvas.pixelAt(1, 1), 0xffffffffu);

    auto solid = [](std::uint8_t r, std::uint8_t g, std::uint8_t b) {
        auto d = std::make_shared<engine::BitmapData>();
        d->width = d->height = 1;
        d->rgba = {r, g, b, 255};
        return d;
    };
    for (int round = 0; round < 40; ++round) {
        const auto v = static_cast<std::uint8_t>(round * 6);
        bitmap->setData(solid(v, 0, 255));
        renderer.drawOnStage(canvas, *bitmap);
        ASSERT_EQ(canvas.pixelAt(1, 1), (Rgba(v) << 24) | 0x0000ffffu) << round;
    }
    EXPECT_LE(renderer.cachedImages(), 34u);  // dead pictures are let go
}

class DisplayRendererText : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { renderer_ = DisplayRenderer::withStandardFonts("").release(); }
    static void TearDownTestSuite() {
        delete renderer_;
        renderer_ = nullptr;
    }
    static DisplayRenderer* renderer_;
};
DisplayRenderer* DisplayRendererText::renderer_ = nullptr;

struct Ink {
    int pixels = 0;
    engine::Rect box;  // bounding box of the inked pixels
    int marked = 0;    // pixels of the mark colour (pure red)
};

Ink inkOf(const Canvas& c) {
    Ink ink;
    int x0 = c.width(), y0 = c.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < c.height(); ++y) {
        for (int x = 0; x < c.width(); ++x) {
            const Rgba p = c.pixelAt(x, y);
            if (p == 0xffffffffu) {
                continue;
            }
            ++ink.pixels;
            ink.marked += channel(p, 0) > 200 && channel(p, 1) < 60 && channel(p, 2) < 60;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    }
    ink.box = {double(x0), double(y0), double(x1 - x0 + 1), double(y1 - y0 + 1)};
    return ink;
}

// Arabic with vowel marks in a field placed inside a scaled clip: the ink falls inside the
// field's box as the tree places it, the marks take their own colour, and hiding the field
// removes all of it.
TEST_F(DisplayRendererText, TextFieldDrawsInItsBoxWithColouredMarks) {
    World world;
    ASSERT_TRUE(world.load(R"(
        symbol Tree frames=1
          child holder Holder x=20 y=30 scale=2
        end
        symbol Holder frames=1
          text word x=10 y=5 w=100 h=40 font=naskh size=24 color=#000000 marks=#ff0000 align=center "كَتَبَ"
        end)"));
    auto tree = world.show("Tree");
    ASSERT_TRUE(tree);
    Canvas canvas(300, 140);
    canvas.clear(0xffffffff);
    renderer_->drawOnStage(canvas, world.runtime->stage());
    const Ink ink = inkOf(canvas);
    // The box in device pixels: x 40..240, y 40..120.
    ASSERT_GT(ink.pixels, 200);
    EXPECT_GE(ink.box.x, 40);
    EXPECT_LE(ink.box.right(), 240);
    EXPECT_GE(ink.box.y, 40);
    EXPECT_LE(ink.box.bottom(), 120);
    EXPECT_NEAR(ink.box.x + ink.box.width / 2, 140, 12);  // centred in the box
    EXPECT_GT(ink.marked, 10);

    auto* holder = tree->childAs<engine::Container>("holder");
    holder->childByName("word")->setVisible(false);
    canvas.clear(0xffffffff);
    renderer_->drawOnStage(canvas, world.runtime->stage());
    EXPECT_EQ(inkOf(canvas).pixels, 0);
}

}  // namespace
