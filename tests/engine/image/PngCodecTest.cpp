/*
 * Checks that an image saved as PNG loads back without loss, and that unusable bytes or an
 * impossible save give a plain failure with no partial result. Images come from a small generator
 * and reach the loader either through savePng or as encoded bytes that a test damages and writes
 * itself. Each test works in its own temporary folder. The debug log is one object shared by the
 * whole process, so the fixture switches it to keeping lines quietly and has to switch it back
 * afterwards.
 */
#include "engine/image/PngCodec.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace {

// Pixels are appended row by row from the top, four bytes each. In a 37 by 21 image the pixel at
// x=1, y=0 is 6, 0, 77, 1. Alpha changes from pixel to pixel, so a codec that drops it or
// multiplies it into the colours is noticed.
BitmapData gradientImage(int w, int h) {
    BitmapData b;
    b.width = w;
    b.height = h;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            b.rgba.insert(b.rgba.end(), {static_cast<std::uint8_t>(x * 255 / w),
                                         static_cast<std::uint8_t>(y * 255 / h), 77,
                                         static_cast<std::uint8_t>((x + y) % 256)});
        }
    }
    return b;
}

class PngCodecFiles : public ::testing::Test {
  protected:
    // The test's name is part of the folder's name, so tests of this fixture running at the same
    // time do not share files.
    void SetUp() override {
        dir_ =
            std::filesystem::temp_directory_path() /
            ("lumivara_png_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
        DebugLog::instance().setKeeping(true);
        DebugLog::instance().setQuiet(true);
        DebugLog::instance().clearKept();
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        DebugLog::instance().setKeeping(false);
        DebugLog::instance().setQuiet(false);
    }
    std::string path(const char* name) const { return (dir_ / name).string(); }
    void writeBytes(const std::string& p, const std::vector<std::uint8_t>& bytes) {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before anything loads it.
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    std::filesystem::path dir_;
};

// The sides differ, so swapping width and height would show.
TEST_F(PngCodecFiles, SavedImageLoadsBackPixelForPixelWithAlpha) {
    const BitmapData original = gradientImage(37, 21);
    std::string error;
    ASSERT_TRUE(savePng(path("a.png"), original, &error)) << error;
    const ImageResult loaded = loadPng(path("a.png"));
    ASSERT_TRUE(loaded.ok()) << loaded.error;
    EXPECT_EQ(loaded.image.width, 37);
    EXPECT_EQ(loaded.image.height, 21);
    EXPECT_EQ(loaded.image.rgba, original.rgba);
}

TEST_F(PngCodecFiles, UnreadableInputGivesAnErrorAnEmptyImageAndALogLine) {
    const std::vector<std::uint8_t> png = encodePng(gradientImage(16, 16));
    ASSERT_FALSE(png.empty());
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> corrupt = png;
    // The signature takes 8 bytes and the header chunk 25, so damage from byte 40 on leaves the
    // first 33 intact and the fault lies in what follows.
    for (std::size_t i = 40; i < corrupt.size(); i += 3) {
        corrupt[i] ^= 0x5a;
    }
    // A valid header claiming an absurd size must be refused, not allocated.
    std::vector<std::uint8_t> huge = png;
    // Byte 16 follows the 8-byte signature and the chunk's length and type. The width goes from 16
    // to 2130706448.
    huge[16] = 0x7f;  // IHDR width, most significant byte
    const Case cases[] = {
        {"empty.png", {}},
        {"text.png", {'h', 'e', 'l', 'l', 'o'}},
        {"truncated.png", std::vector<std::uint8_t>(png.begin(), png.begin() + 30)},
        {"corrupt.png", corrupt},
        {"huge.png", huge},
        {"jpeg.png", {0xff, 0xd8, 0xff, 0xe0, 0, 16, 'J', 'F', 'I', 'F', 0}},
    };
    for (const Case& c : cases) {
        writeBytes(path(c.name), c.bytes);
        // Emptied for each case, so the single line counted below belongs to this load.
        DebugLog::instance().clearKept();
        const ImageResult r = loadPng(path(c.name));
        EXPECT_FALSE(r.ok()) << c.name;
        EXPECT_TRUE(r.image.empty()) << c.name;
        EXPECT_TRUE(r.image.rgba.empty()) << c.name;
        ASSERT_EQ(DebugLog::instance().keptLines().size(), 1u) << c.name;
        EXPECT_NE(DebugLog::instance().keptLines()[0].find(c.name), std::string::npos);
    }
    const ImageResult missing = loadPng(path("no-such-file.png"));
    EXPECT_FALSE(missing.ok());
    EXPECT_TRUE(missing.image.empty());
}

TEST_F(PngCodecFiles, SavingFailsCleanly) {
    std::string error;
    EXPECT_FALSE(savePng(path("missing-dir/x.png"), gradientImage(4, 4), &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(savePng(path("empty.png"), BitmapData{}, &error));
    // A 4 by 4 image needs 64 bytes and is left with 10. The save must be refused and leave no
    // file behind.
    BitmapData shortPixels = gradientImage(4, 4);
    shortPixels.rgba.resize(10);
    EXPECT_FALSE(savePng(path("short.png"), shortPixels, &error));
    EXPECT_FALSE(std::filesystem::exists(path("short.png")));
}

}  // namespace
}  // namespace engine
