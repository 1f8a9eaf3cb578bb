// A mask cuts what its target draws and where the target takes input to the mask's bounds;
// the mask itself is neither drawn nor hit while it masks.

#include <gtest/gtest.h>

#include "engine/display/Clip.h"
#include "engine/render/Canvas.h"
#include "engine/render/DisplayRenderer.h"
#include "support/TestRuntime.h"

namespace {

using testing_support::World;

// A band 300 wide whose content (a clip, 600 wide) is moved by 40 and cut to 0..100 by a mask.
const char* kBand = R"(
symbol Band frames=1
  child content Content x=40
  rect mask w=100 h=50 fill=#0000ff
end
symbol Content frames=1
  rect - w=600 h=50 fill=#ff0000
end
)";

struct Masked : ::testing::Test {
    void SetUp() override {
        ASSERT_TRUE(world.load(kBand));
        band = world.show("Band");
        content = band->childByName("content");
        mask = band->childByName("mask");
        content->setMask(mask);
    }
    /// What a press there lands on, as the input router finds it.
    engine::DisplayObject* pressed(engine::Point p) {
        engine::DisplayObject* hit = band->hitTest(p);
        while (hit != nullptr && !hit->interactive()) {
            hit = hit->parent();
        }
        return hit;
    }
    World world;
    std::shared_ptr<engine::Clip> band;
    engine::DisplayObject* content = nullptr;
    engine::DisplayObject* mask = nullptr;
};

TEST_F(Masked, DrawingIsCutToTheMaskAndTheMaskIsNotDrawn) {
    engine::Canvas canvas(300, 60);
    canvas.clear(0xffffffff);
    engine::DisplayRenderer renderer(nullptr);
    renderer.drawOnStage(canvas, *band);
    EXPECT_EQ(canvas.pixelAt(20, 25), 0xffffffffu) << "left of the content: the mask is not drawn";
    EXPECT_EQ(canvas.pixelAt(60, 25), 0xff0000ffu) << "content inside the mask";
    EXPECT_EQ(canvas.pixelAt(150, 25), 0xffffffffu) << "content beyond the mask is cut";

    content->setMask(nullptr);
    canvas.clear(0xffffffff);
    renderer.drawOnStage(canvas, *band);
    EXPECT_EQ(canvas.pixelAt(150, 25), 0xff0000ffu) << "unmasked, the content draws whole";
    EXPECT_EQ(canvas.pixelAt(20, 25), 0x0000ffffu) << "no longer a mask, it draws again";
}

TEST_F(Masked, HitsLandOnlyInsideTheMask) {
    EXPECT_EQ(pressed({60, 25}), content);
    EXPECT_EQ(pressed({150, 25}), nullptr) << "content cut off by the mask takes no press";
    EXPECT_EQ(pressed({20, 25}), nullptr) << "the mask itself takes none";
    // The mask follows its element: moved, it cuts elsewhere.
    mask->setX(100);
    EXPECT_EQ(pressed({150, 25}), content);
    EXPECT_EQ(pressed({60, 25}), nullptr);
}

TEST_F(Masked, ADestroyedMaskStopsCutting) {
    band->removeChild(mask);
    EXPECT_EQ(content->mask(), nullptr);
    EXPECT_EQ(pressed({500, 25}), content);
}

}  // namespace
