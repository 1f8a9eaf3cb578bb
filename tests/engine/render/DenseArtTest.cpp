// Twice-as-fine art where a picture is drawn magnified, on both drawing paths (the snapshot's
// and the window's kept frame), read once and only when needed.

#include "engine/render/DenseArt.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/display/Bitmap.h"
#include "engine/display/Container.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/StagePicture.h"
#include "engine/ui/ImageLoader.h"

namespace {

using engine::BitmapData;
using engine::DenseArt;

// Colours are 0xRRGGBBAA. The two are far apart, so a single pixel tells which of the two pictures
// was drawn.
constexpr engine::Rgba kOwnColour = 0xd02020ff, kDenseColour = 0x2040d0ff;

// Shifts of 24, 16, 8 and 0 write the bytes of each pixel in the order red, green, blue, alpha:
// 0xd02020ff becomes d0, 20, 20, ff.
std::shared_ptr<const BitmapData> solid(int w, int h, engine::Rgba c) {
    auto b = std::make_shared<BitmapData>();
    b->width = w;
    b->height = h;
    for (int i = 0; i < w * h; ++i) {
        for (int shift : {24, 16, 8, 0}) {
            b->rgba.push_back(static_cast<std::uint8_t>(c >> shift));
        }
    }
    return b;
}

class DenseArtDrawing : public ::testing::Test {
  protected:
    // The decoder is set on the ImageLoader class, not on an object, and the lambda holds this
    // fixture's address. TearDown must therefore replace it before the fixture is destroyed.
    void SetUp() override {
        // The content: art/mark.png has dense art beside it, art/plain.png has none.
        engine::ImageLoader::setDecoder([this](const std::string& path) {
            // Counted before the path is looked at, so a failed lookup counts as a read too.
            ++reads_[path];
            engine::ImageLoader::Decoded d;
            if (path == "art/mark@2x.png") {
                d.pixels = solid(80, 80, kDenseColour);
            } else {
                d.status = engine::FileStatus::IoError;
                d.error = "no such file";
            }
            return d;
        });
    }
    void TearDown() override { engine::ImageLoader::setDecoder({}); }

    // The picture's own 40 x 40 pixels fill a 40 x 40 draw size, one pixel to a stage unit, so the
    // device scale alone decides whether it is magnified.
    std::shared_ptr<engine::Bitmap> picture(const std::string& source) {
        auto b = std::make_shared<engine::Bitmap>();
        b->setSource(source);
        b->setData(solid(40, 40, kOwnColour));
        b->setDrawSize(40, 40);
        b->setX(10);
        b->setY(10);
        return b;
    }

    std::map<std::string, int> reads_;
    engine::DisplayRenderer renderer_{nullptr};
};

TEST(DenseArtPath, NamesTheTwiceAsFineFileBesideAPngOnly) {
    EXPECT_EQ(DenseArt::densePath("art/logo/qaida.png"), "art/logo/qaida@2x.png");
    EXPECT_EQ(DenseArt::densePath("art/logo/qaida@2x.png"), "");
    EXPECT_EQ(DenseArt::densePath("art/x.jpg"), "");
    // A bare extension has no file name in front of it, so there is no dense name to form.
    EXPECT_EQ(DenseArt::densePath(".png"), "");
}

TEST_F(DenseArtDrawing, MagnifiedPicturesUseTheDenseArtReadOnce) {
    const auto mark = picture("art/mark.png");
    struct Case {
        double scale;
        bool dense;
    };
    // The two scales that need no dense art come first, while nothing has been read. Scale 2 then
    // causes the single read, and 1.5 must be served from what was kept.
    for (const Case c : {Case{1, false}, Case{0.5, false}, Case{2, true}, Case{1.5, true}}) {
        const engine::Transform device{c.scale, c.scale, 0, 0};
        const auto pixels = renderer_.pixelsFor(*mark, device);
        EXPECT_EQ(pixels->width, c.dense ? 80 : 40) << "scale " << c.scale;
    }
    EXPECT_EQ(reads_["art/mark@2x.png"], 1) << "read the first time it was needed, then kept";
}

TEST_F(DenseArtDrawing, APictureWithoutDenseArtKeepsItsOwnPixelsAndIsLookedForOnce) {
    const auto plain = picture("art/plain.png");
    for (int i = 0; i < 3; ++i) {
        // Compares the pointers: the picture's own pixel object must come back, not an equal copy.
        EXPECT_EQ(renderer_.pixelsFor(*plain, {2, 2, 0, 0}), plain->data());
    }
    EXPECT_EQ(reads_["art/plain@2x.png"], 1);
    // An empty source gives no path to look beside, and the picture still draws with its own
    // pixels.
    const auto unnamed = picture("");
    EXPECT_EQ(renderer_.pixelsFor(*unnamed, {2, 2, 0, 0}), unnamed->data());
}

TEST_F(DenseArtDrawing, BothDrawingPathsShowTheDenseArtAtTwiceTheStageSize) {
    engine::Container root;
    root.addChild(picture("art/mark.png"));
    // Stage units 10..50 are pixels 20..100 at scale 2: the middle is the dense art's colour.
    engine::Canvas canvas(200, 200);
    engine::drawStagePicture(renderer_, root, canvas, 2, 2);
    EXPECT_EQ(canvas.pixelAt(60, 60), kDenseColour) << "the snapshot's path";
    engine::FrameRenderer frames(renderer_);
    frames.draw(root, 200, 200, 2, 2);
    EXPECT_EQ(frames.canvas().pixelAt(60, 60), kDenseColour) << "the window's kept frame";
    // At the stage's own size the picture's own pixels, and nothing more is read.
    engine::Canvas small(100, 100);
    engine::drawStagePicture(renderer_, root, small, 1, 1);
    EXPECT_EQ(small.pixelAt(30, 30), kOwnColour);
    // One renderer served all three draws, so the art read for the first is shared by the second,
    // and the third at scale 1 does not ask for it.
    EXPECT_EQ(reads_["art/mark@2x.png"], 1);
}

}  // namespace
