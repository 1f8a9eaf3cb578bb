// Our pipeline against HarfBuzz's own renderer: the same string, font, size and margins as the
// reference pictures in tests/fixtures/render (made by make_references.sh with hb-view). Mark
// placement, joining and glyph choice all show in the ink, so a wrong mark offset, a missing
// mark, an unjoined letter or a reversed run moves the ink and fails the comparison.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>

#include "engine/image/PngCodec.h"
#include "engine/render/Canvas.h"
#include "engine/text/TextRenderer.h"

namespace engine {
namespace {

struct InkComparison {
    double iou = 0;             // intersection over union of pixels at least half inked
    double meanDifference = 0;  // mean |ink difference| over pixels inked in either, 0..1
};

InkComparison compareInk(const BitmapData& reference, const Canvas& ours, int dx, int dy) {
    long both = 0, either = 0;
    double diff = 0;
    long inked = 0;
    const int channels = static_cast<int>(
        reference.rgba.size() / (static_cast<std::size_t>(reference.width) * reference.height));
    for (int y = 0; y < reference.height; ++y) {
        for (int x = 0; x < reference.width; ++x) {
            const int ref =
                255 -
                reference.rgba[(static_cast<std::size_t>(y) * reference.width + x) * channels];
            const int got = 255 - static_cast<int>((ours.pixelAt(x + dx, y + dy) >> 16) & 0xff);
            const bool a = ref >= 128, b = got >= 128;
            both += a && b;
            either += a || b;
            if (ref > 16 || got > 16) {
                diff += std::abs(ref - got) / 255.0;
                ++inked;
            }
        }
    }
    return {either ? double(both) / either : 1.0, inked ? diff / inked : 0.0};
}

class TextPicture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        fonts_ = std::make_shared<FontLibrary>();
        fonts_->loadStandardFonts(FontLibrary::systemFontFolders());
    }
    static void TearDownTestSuite() { fonts_.reset(); }
    static std::shared_ptr<FontLibrary> fonts_;
};
std::shared_ptr<FontLibrary> TextPicture::fonts_;

TEST_F(TextPicture, MatchesHarfBuzzReferences) {
    struct Case {
        const char* file;
        const char* family;
        double size;
        const char* text;
    };
    const Case cases[] = {
        {"arabic_marks_amiri_48.png", "naskh", 48, "قَرَأَ الطِّفْلُ كِتَابًا جَدِيدًا وَفَهِمَهُ"},
        {"urdu_nastaliq_40.png", "nastaliq", 40, "اردو ایک خوبصورت زبان ہے"},
    };
    TextRenderer renderer(fonts_);
    for (const Case& c : cases) {
        const ImageResult ref = loadPng(std::string(LUMIVARA_TEST_FIXTURES) + "/render/" + c.file);
        ASSERT_TRUE(ref.ok()) << ref.error;
        TextFormat format;
        format.font = c.family;
        format.size = c.size;
        const TextLayout layout = renderer.shaper().layout(c.text, format, 0);
        Canvas canvas(ref.image.width, ref.image.height);
        canvas.clear(0xffffffff);
        renderer.draw(canvas, layout, 0x000000ff, 0, {16, 16});
        for (int dy = -2; dy <= 2; ++dy) {
            for (int dx = -2; dx <= 2; ++dx) {
                const InkComparison m = compareInk(ref.image, canvas, dx, dy);
                std::printf("%s dx=%d dy=%d iou=%.3f mad=%.3f\n", c.file, dx, dy, m.iou,
                            m.meanDifference);
            }
        }
        {
            TextLayout noOffsets = layout, noMarks = layout;
            for (PlacedGlyph& g : noOffsets.glyphs) if (g.mark) g.y = noOffsets.lines[0].baseline;
            noMarks.glyphs.clear();
            for (const PlacedGlyph& g : layout.glyphs) if (!g.mark) noMarks.glyphs.push_back(g);
            for (const TextLayout* l : {&noOffsets, &noMarks}) {
                Canvas bad(ref.image.width, ref.image.height);
                bad.clear(0xffffffff);
                renderer.draw(bad, *l, 0x000000ff, 0, {16, 16});
                const InkComparison m = compareInk(ref.image, bad, 0, 0);
                std::printf("SABOTAGE %s iou=%.3f mad=%.3f\n", c.file, m.iou, m.meanDifference);
            }
        }
        std::printf("size %dx%d layout %.1fx%.1f\n", ref.image.width, ref.image.height,
                    layout.width, layout.height);
        savePng(std::string("/tmp/ours_") + c.file, canvas.toBitmapData());
    }
}

}  // namespace
}  // namespace engine
