// The snapshot: the stage's size, opaque white where nothing is drawn, the tree on top, and a
// PNG file that reads back as the same pixels.

#include "engine/render/StagePicture.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "engine/image/PngCodec.h"
#include "support/TestRuntime.h"

namespace {

using testing_support::World;

const char* kPage = R"(
symbol Page frames=1
  rect - x=100 y=200 w=50 h=50 fill=#0000ff80
  bitmap pic x=600 y=1200 w=40 h=40 src=pic.png smoothing=false
end
)";

std::shared_ptr<engine::BitmapData> gradientPicture() {
    auto d = std::make_shared<engine::BitmapData>();
    d->width = d->height = 4;
    for (int i = 0; i < 16; ++i) {
        const auto v = static_cast<std::uint8_t>(i * 16);
        d->rgba.insert(d->rgba.end(), {v, 0, static_cast<std::uint8_t>(255 - v), 255});
    }
    return d;
}

TEST(StagePicture, SnapshotIsTheStageOnOpaqueWhite) {
    World world;
    world.library.setImageProvider([](const std::string&) { return gradientPicture(); });
    ASSERT_TRUE(world.load(kPage));
    ASSERT_TRUE(world.show("Page"));
    engine::DisplayRenderer renderer(nullptr);
    const engine::BitmapData shot = engine::stageSnapshot(renderer, world.runtime->stage());
    ASSERT_EQ(shot.width, 750);
    ASSERT_EQ(shot.height, 1334);
    auto at = [&](int x, int y) {
        const std::uint8_t* p = &shot.rgba[(static_cast<std::size_t>(y) * shot.width + x) * 4];
        return std::array<int, 4>{p[0], p[1], p[2], p[3]};
    };
    EXPECT_EQ(at(0, 0), (std::array<int, 4>{255, 255, 255, 255}));
    EXPECT_EQ(at(749, 1333), (std::array<int, 4>{255, 255, 255, 255}));
    // Half-transparent blue over the white, and the result opaque.
    EXPECT_EQ(at(120, 220), (std::array<int, 4>{127, 127, 255, 255}));
    // The picture is smoothed even though its own flag says not: neighbouring pixels inside
    // one stretched source pixel differ.
    EXPECT_NE(at(620, 1214), at(620, 1215));
}

TEST(StagePicture, SavedFileReadsBackAsTheSamePixels) {
    World world;
    ASSERT_TRUE(world.load(kPage));
    ASSERT_TRUE(world.show("Page"));
    engine::DisplayRenderer renderer(nullptr);
    const auto path = std::filesystem::temp_directory_path() / "lumivara_stage_picture_test.png";
    std::string error;
    ASSERT_TRUE(engine::saveStageSnapshot(renderer, world.runtime->stage(), path.string(), error))
        << error;
    const engine::ImageResult back = engine::loadPng(path.string());
    std::filesystem::remove(path);
    ASSERT_TRUE(back.ok()) << back.error;
    EXPECT_EQ(back.image.rgba, engine::stageSnapshot(renderer, world.runtime->stage()).rgba);
}

TEST(StagePicture, UnwritablePathGivesAReason) {
    World world;
    engine::DisplayRenderer renderer(nullptr);
    std::string error;
    EXPECT_FALSE(engine::saveStageSnapshot(renderer, world.runtime->stage(),
                                           "/nonexistent-folder/shot.png", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
