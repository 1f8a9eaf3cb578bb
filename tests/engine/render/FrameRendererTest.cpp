// Drawing only what changed: after each kind of change to a small tree (a move, a reorder, a
// fade, a mask, new text, an object swapped for a like one, opaque covers), the picture kept
// from frame to frame is the whole picture drawn afresh, pixel for pixel, at the stage's scale
// and at a fractional one; and what is redrawn stays near the change.

#include "engine/render/FrameRenderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/display/Bitmap.h"
#include "engine/display/Container.h"
#include "engine/display/Shape.h"
#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/render/StagePicture.h"
#include "engine/runtime/Runtime.h"

namespace {

using engine::Canvas;
using engine::Rect;

// Makes a shape of one command. A radius above 0 selects the rounded kind, and a stroke of 0 means
// no outline; any other stroke colour is drawn 3 units wide.
std::shared_ptr<engine::Shape> box(Rect r, engine::Rgba fill, double radius = 0,
                                   engine::Rgba stroke = 0) {
    auto s = std::make_shared<engine::Shape>();
    engine::ShapeCommand c;
    c.kind = radius > 0 ? engine::ShapeCommand::Kind::RoundRect : engine::ShapeCommand::Kind::Rect;
    c.rect = r;
    c.cornerRadius = radius;
    c.fill = engine::Paint::solid(fill);
    c.strokeColor = stroke;
    c.strokeWidth = stroke != 0 ? 3 : 0;
    s->add(c);
    return s;
}

// Row plus column decides the colour of a pixel: an even sum gives 40, 90, 215 and an odd one 200,
// 90, 55. An alpha below 255 makes the whole picture translucent, so that what lies under it has
// to be drawn as well.
std::shared_ptr<engine::BitmapData> checker(int size, std::uint8_t alpha) {
    auto d = std::make_shared<engine::BitmapData>();
    d->width = d->height = size;
    for (int i = 0; i < size * size; ++i) {
        const std::uint8_t v = ((i / size + i % size) % 2) != 0 ? 200 : 40;
        d->rgba.insert(d->rgba.end(), {v, 90, static_cast<std::uint8_t>(255 - v), alpha});
    }
    return d;
}

/// A page-like tree: a full-stage gradient under a rounded panel, buttons of a face and a
/// label, a picture, a translucent ring, and a masked strip.
struct Scene {
    engine::Runtime runtime{{true, 1}};
    std::shared_ptr<engine::Container> panel = std::make_shared<engine::Container>();
    std::shared_ptr<engine::Container> buttons = std::make_shared<engine::Container>();
    // The fill's alpha of 0x60 lets the buttons show through, so redrawing the ring's place means
    // redrawing what lies below it too.
    std::shared_ptr<engine::Shape> ring = box({0, 0, 120, 90}, 0xff000060, 20, 0xcc0000ff);
    std::shared_ptr<engine::Bitmap> picture = std::make_shared<engine::Bitmap>();
    std::shared_ptr<engine::Shape> strip = box({0, 0, 700, 40}, 0x2040c0ff);
    // The strip's mask is given as a raw pointer, and this member keeps the shape alive as long as
    // the scene.
    std::shared_ptr<engine::Shape> window = box({100, 0, 200, 40}, 0x000000ff);
    std::shared_ptr<engine::TextField> title = std::make_shared<engine::TextField>();

    // The order of the addChild calls is the drawing order, from the ground up to the mask window.
    // The changes below address children by index, so a new child put in between shifts what they
    // act on.
    Scene() {
        engine::Stage& stage = runtime.stage();
        auto ground = std::make_shared<engine::Shape>();
        engine::ShapeCommand c;
        c.rect = {0, 0, 750, 1334};
        c.fill = engine::Paint::linear({{0, 0xfdf6e3ff}, {1, 0xc8a070ff}}, 90);
        ground->add(c);
        stage.addChild(ground);
        panel->addChild(box({25, 150, 700, 1000}, 0xf4ecd8ff, 40, 0x806040ff));
        stage.addChild(panel);
        for (int i = 0; i < 6; ++i) {
            auto button = std::make_shared<engine::Container>();
            // Buttons alternate between an opaque white face and a translucent one (alpha 0xc0),
            // so both the covering and the blending case occur.
            button->addChild(box({0, 0, 150, 110}, i % 2 == 0 ? 0xffffffff : 0xe0f0ffc0, 24));
            auto label = std::make_shared<engine::TextField>();
            label->setBoxSize(150, 110);
            label->setText(std::string("word ") + char('A' + i));
            button->addChild(label);
            // Three columns and two rows: button 4 is in column 1 of row 1, at x 60 + 210 = 270
            // and y 400 + 160 = 560.
            button->setX(60 + (i % 3) * 210);
            button->setY(400 + (i / 3) * 160);
            buttons->addChild(button);
        }
        stage.addChild(buttons);
        picture->setData(checker(8, 255));
        picture->setDrawSize(100, 70);
        picture->setX(320);
        picture->setY(800);
        stage.addChild(picture);
        title->setBoxSize(600, 80);
        title->setText("title");
        title->setX(80);
        title->setY(180);
        stage.addChild(title);
        // Covers x 55 to 175 and y 390 to 480, which overlaps the first button at 60, 400.
        ring->setX(55);
        ring->setY(390);
        stage.addChild(ring);
        strip->setY(1000);
        stage.addChild(strip);
        window->setY(1000);
        stage.addChild(window);
        // The strip runs from x 0 to 700 and the window from 100 to 300, so only that middle piece
        // of the strip shows.
        strip->setMask(window.get());
    }
};

struct ChangeCase {
    // The test also reads this name: "nothing" must cause no redraw, and names that begin with
    // "ring" get a limit on the redrawn area. Renaming a case can change what is checked.
    const char* name;
    std::function<void(Scene&)> change;
};

const ChangeCase kChanges[] = {
    {"nothing", [](Scene&) {}},
    {"ring moves to another button", [](Scene& s) { s.ring->setX(265.5); }},
    {"ring fades", [](Scene& s) { s.ring->setAlpha(0.4); }},
    {"ring hidden", [](Scene& s) { s.ring->setVisible(false); }},
    {"the ring sent below the buttons, where it was",
     [](Scene& s) {
         // The ring keeps its place and look and only its position among its siblings changes, so
         // comparing bounds alone would not reveal this change. The local pointer holds the ring
         // while it is off the stage.
         engine::Stage& stage = s.runtime.stage();
         auto ring = s.ring;
         stage.removeChild(ring.get());
         stage.addChildAt(ring, 2);  // above the panel, under the first button
     }},
    {"button scaled by a tween", [](Scene& s) { s.buttons->childAt(1)->setScaleX(1.13); }},
    {"buttons reordered",
     [](Scene& s) {
         // The first button, 150 wide, moves to x 200 and reaches 350, over its neighbour that
         // starts at 270. Adding it back at the end puts it above that neighbour.
         auto first = s.buttons->removeChildAt(0);
         first->setX(200);  // over its neighbour, now on top of it
         s.buttons->addChild(first);
     }},
    {"label text changes",
     [](Scene& s) {
         auto* button = s.buttons->childAt(2)->asContainer();
         // Child 0 of a button is its face and child 1 its label.
         dynamic_cast<engine::TextField*>(button->childAt(1))->setText("another");
     }},
    {"panel swapped for a like one, buttons for new ones",
     [](Scene& s) {
         // The new panel has the same geometry and colours as the old one but is a different
         // object, while button 4 gets a face of another colour. The face goes back in at index 0
         // so that the label stays on top of it.
         s.panel->removeChildAt(0);
         s.panel->addChild(box({25, 150, 700, 1000}, 0xf4ecd8ff, 40, 0x806040ff));
         auto* button = s.buttons->childAt(4)->asContainer();
         button->removeChildAt(0);
         button->addChildAt(box({0, 0, 150, 110}, 0x20a040ff, 24), 0);
     }},
    {"mask window slides", [](Scene& s) { s.window->setX(311.25); }},
    {"picture turns translucent", [](Scene& s) { s.picture->setData(checker(8, 120)); }},
    {"opaque sheet covers most of the page",
     [](Scene& s) {
         // The sheet hides the panel, buttons, picture and strip, and leaves the ground visible
         // above y 100 and below y 1200.
         s.runtime.stage().addChild(box({0, 100, 750, 1100}, 0x305030ff));
     }},
    {"page emptied",
     [](Scene& s) {
         // The list closes up after the first removal, so index 0 then means the former second
         // button.
         s.buttons->removeChildAt(0);
         s.buttons->removeChildAt(0);
         s.title->setText("");
     }},
};

class FrameRendererChanges : public ::testing::TestWithParam<std::tuple<ChangeCase, double>> {
  protected:
    // One renderer with its fonts serves all cases of the suite, while each case builds its own
    // scene and frame renderer.
    static void SetUpTestSuite() { renderer_ = engine::DisplayRenderer::withStandardFonts(""); }
    static void TearDownTestSuite() { renderer_.reset(); }
    static std::unique_ptr<engine::DisplayRenderer> renderer_;
};
std::unique_ptr<engine::DisplayRenderer> FrameRendererChanges::renderer_;

/// The first pixel where two canvases of one size differ, described; empty when none does.
std::string firstDifference(const Canvas& a, const Canvas& b) {
    // Counts every differing pixel but keeps only the first place, in row order, so a failure
    // shows both how much is wrong and where to look. Both canvases must have the same size,
    // because b is read at a's coordinates.
    int count = 0;
    std::string first;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixels()[y * a.width() + x] != b.pixels()[y * b.width() + x]) {
                if (count++ == 0) {
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
                }
            }
        }
    }
    return count == 0 ? "" : std::to_string(count) + " pixels differ, the first at " + first;
}

TEST_P(FrameRendererChanges, KeptPictureIsTheWholePictureAndRedrawsNearTheChange) {
    const auto& [c, scale] = GetParam();
    Scene scene;
    // The canvas needs whole pixels, so the scales are worked out again from the rounded size and
    // the stage fills it exactly. At 1.44 the height 1920.96 becomes 1921, which makes sy slightly
    // larger than sx.
    const int w = static_cast<int>(750 * scale + 0.5), h = static_cast<int>(1334 * scale + 0.5);
    const double sx = w / 750.0, sy = h / 1334.0;
    engine::FrameRenderer frames(*renderer_);
    const auto& firstDamage = frames.draw(scene.runtime.stage(), w, h, sx, sy);
    ASSERT_EQ(firstDamage.size(), 1u) << "the first frame is drawn whole";

    // Taken before the change, which may move the ring.
    const Rect before = scene.ring->stageBounds();
    c.change(scene);
    const std::vector<Rect> damage = frames.draw(scene.runtime.stage(), w, h, sx, sy);

    Canvas whole(w, h);
    // The reference is drawn from nothing by the same renderer, so a difference comes from what
    // was kept between frames.
    engine::drawStagePicture(*renderer_, scene.runtime.stage(), whole, sx, sy);
    EXPECT_EQ(firstDifference(frames.canvas(), whole), "") << c.name;

    double redrawn = 0;
    // Adds up the areas of the damage rectangles; pixels shared by two of them would count twice.
    for (const Rect& r : damage) {
        redrawn += r.width * r.height;
    }
    if (std::string(c.name) == "nothing") {
        EXPECT_TRUE(damage.empty());
    } else if (std::string(c.name).rfind("ring", 0) == 0) {
        // The ring's old and new places, to whole cells: far less than the page.
        const double ringPixels = before.width * before.height * sx * sy;
        // Leaving the stroke aside, the ring is 120 x 90 = 10800 pixels at scale 1, so the limit
        // is about 64800 of the page's 1000500. The factor leaves room for two places and for
        // rounding out to cells.
        EXPECT_LT(redrawn, 6 * ringPixels) << c.name;
    }
    // A frame after the change with nothing new redraws nothing, and stays right.
    EXPECT_TRUE(frames.draw(scene.runtime.stage(), w, h, sx, sy).empty()) << c.name;
}

// Each change runs at each scale: 13 changes at 3 scales make 39 tests.
INSTANTIATE_TEST_SUITE_P(Changes, FrameRendererChanges,
                         ::testing::Combine(::testing::ValuesIn(kChanges),
                                            ::testing::Values(1.0, 1.44, 0.61)),
                         [](const auto& info) {
                             // GoogleTest accepts only letters, digits and underscores here, and
                             // names must be unique, hence the scale in percent: "ring fades" at
                             // 1.0 becomes ring_fades_at_100.
                             std::string n = std::get<0>(info.param).name;
                             n += "_at_" +
                                  std::to_string(static_cast<int>(std::get<1>(info.param) * 100));
                             for (char& ch : n) {
                                 // isalnum is undefined for negative values, which a plain char
                                 // may hold, hence the cast.
                                 ch = std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                             }
                             return n;
                         });

TEST(FrameRenderer, CoveredGroundAndHiddenItemsAreNotDrawn) {
    engine::Runtime runtime({true, 1});
    engine::DisplayRenderer renderer(nullptr);
    runtime.stage().addChild(box({0, 0, 750, 1334}, 0xffffffff));
    runtime.stage().addChild(box({100, 10, 20, 20}, 0xff0000ff));  // under the sheet below
    runtime.stage().addChild(box({0, 0, 750, 40}, 0x00ff00ff));
    engine::FrameRenderer frames(renderer);
    // Only the top 50 rows of the stage fit. The green sheet covers rows 0 to 39, which hides the
    // red square at 10 to 29, and leaves the white one visible in rows 40 to 49.
    frames.draw(runtime.stage(), 750, 50, 1, 1);  // a strip drawn as one part
    EXPECT_EQ(frames.itemsSkipped(), 1u) << "the red square lies wholly under the green sheet";
    EXPECT_EQ(frames.itemsDrawn(), 2u) << "the white sheet shows below the green one";
    EXPECT_EQ(frames.canvas().pixelAt(110, 20), 0x00ff00ffu);
    EXPECT_EQ(frames.canvas().pixelAt(110, 45), 0xffffffffu);
}

TEST(FrameRenderer, NewSizeOrScaleRedrawsTheWholeCanvas) {
    engine::Runtime runtime({true, 1});
    engine::DisplayRenderer renderer(nullptr);
    runtime.stage().addChild(box({10, 10, 30, 30}, 0x0000ffff));
    engine::FrameRenderer frames(renderer);
    frames.draw(runtime.stage(), 375, 667, 0.5, 0.5);
    // The first step keeps the size and changes only the scale; the second changes both. Either
    // must give one rectangle with the area of the whole canvas.
    for (const auto& [w, h, s] : {std::tuple{375, 667, 0.6}, std::tuple{750, 1334, 1.0}}) {
        const auto& damage = frames.draw(runtime.stage(), w, h, s, s);
        ASSERT_EQ(damage.size(), 1u);
        EXPECT_EQ(damage[0].width * damage[0].height, double(w) * h);
    }
    // Size, scale and tree are as in the last frame, so only the call to invalidate can cause this
    // full redraw.
    frames.invalidate();
    EXPECT_EQ(frames.draw(runtime.stage(), 750, 1334, 1, 1).size(), 1u);
}

}  // namespace
