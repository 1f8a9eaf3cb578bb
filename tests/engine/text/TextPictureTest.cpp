// Our pipeline against HarfBuzz's own renderer: each line of tests/fixtures/render/
// references.txt drawn by us and compared with the picture make_references.sh made of it with
// hb-view. Mark placement, joining and glyph choice all show in the ink, so a wrong mark offset,
// a missing mark, an unjoined letter or a reversed run moves ink and fails the comparison; the
// second test proves that for each of those faults.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/image/PngCodec.h"
#include "engine/render/Canvas.h"
#include "engine/render/TextRenderer.h"
#include "tests/engine/text/TextTestSupport.h"

namespace engine {
namespace {

constexpr double kMargin = 16;  // make_references.sh draws with --margin=16
// The least share of inked pixels with ink in the other picture within a pixel that counts as
// the same picture. Our raster and librsvg's differ in anti-aliasing at the edges of strokes,
// which flips edge pixels of thin strokes between inked and not (a plain intersection over
// union of Amiri Quran's hairlines is only 0.82), but no edge moves by a whole pixel: the same
// text scores 1. The faults of the second test score 0.99 and below.
constexpr double kSamePicture = 0.998;

struct Reference {
    std::string picture;
    std::string family;
    std::string fontName;
    double size = 0;
    std::string features;
    std::string text;
};

std::vector<Reference> readReferences() {
    std::vector<Reference> out;
    std::ifstream in(std::string(LUMIVARA_TEST_FIXTURES) + "/render/references.txt");
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::vector<std::string> f;
        std::stringstream fields(line);
        for (std::string field; std::getline(fields, field, '|');) {
            f.push_back(field);
        }
        if (f.size() == 7) {
            out.push_back({f[0], f[1], f[2], std::stod(f[3]), f[5] == "-" ? "" : f[5], f[6]});
        }
    }
    return out;
}

/// The share of inked pixels of each picture that have ink in the other within a pixel, the
/// smaller of the two: 1 when every stroke of each lies on a stroke of the other.
double inkOverlap(const BitmapData& reference, const Canvas& ours) {
    const auto refInk = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= reference.width || y >= reference.height) {
            return false;
        }
        return reference.rgba[(static_cast<std::size_t>(y) * reference.width + x) * 4] < 128;
    };
    const auto ourInk = [&](int x, int y) { return ((ours.pixelAt(x, y) >> 24) & 0xff) < 128; };
    const auto near = [](auto ink, int x, int y) {
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                if (ink(x + dx, y + dy)) {
                    return true;
                }
            }
        }
        return false;
    };
    long refCount = 0, refMatched = 0, ourCount = 0, ourMatched = 0;
    for (int y = 0; y < reference.height; ++y) {
        for (int x = 0; x < reference.width; ++x) {
            if (refInk(x, y)) {
                ++refCount;
                refMatched += near(ourInk, x, y);
            }
            if (ourInk(x, y)) {
                ++ourCount;
                ourMatched += near(refInk, x, y);
            }
        }
    }
    const double a = refCount ? double(refMatched) / refCount : 1.0;
    const double b = ourCount ? double(ourMatched) / ourCount : 1.0;
    return std::min(a, b);
}

class TextPicture : public ::testing::TestWithParam<Reference> {
  protected:
    void SetUp() override {
        SKIP_WITHOUT_FAMILY(GetParam().family);
        const ImageResult ref =
            loadPng(std::string(LUMIVARA_TEST_FIXTURES) + "/render/" + GetParam().picture);
        ASSERT_TRUE(ref.ok()) << ref.error;
        reference_ = ref.image;
        format_.font = GetParam().family;
        // The reference is drawn at the size the face is set at.
        format_.size = GetParam().size / renderer_.fonts().face(GetParam().family, false)->scale();
    }

    /// Our picture of a layout, the same size and margin as the reference. hb-view sets the
    /// line in the font's own extents; a family with a line box of its own (quran) has its
    /// baseline elsewhere, so the picture is moved onto hb-view's baseline.
    Canvas draw(const TextLayout& layout) {
        Canvas canvas(reference_.width, reference_.height);
        canvas.clear(0xffffffff);
        const FontFace& face = *renderer_.fonts().face(GetParam().family, false);
        const double shift =
            (face.fontAscender() - face.ascender()) * face.unitsToLocal(format_.size);
        renderer_.draw(canvas, layout, 0x000000ff, 0, {kMargin, kMargin + shift});
        return canvas;
    }

    TextRenderer renderer_{lumivara_test::standardFonts()};
    BitmapData reference_;
    TextFormat format_;
};

TEST_P(TextPicture, MatchesHarfBuzzPicture) {
    // The reference was made from this very font file, not a look-alike.
    ASSERT_EQ(renderer_.fonts().face(GetParam().family, false)->familyName(), GetParam().fontName);
    // ... and with the features the family shapes with.
    for (const FontLibrary::StandardFamily& f : FontLibrary::standardFamilies()) {
        if (f.key == FontLibrary::familyKey(GetParam().family)) {
            ASSERT_EQ(f.features, GetParam().features);
        }
    }
    const TextLayout layout = renderer_.shaper().layout(GetParam().text, format_, 0);
    const FontFace& face = *renderer_.fonts().face(GetParam().family, false);
    if (face.ascender() == face.fontAscender() && face.descender() == face.fontDescender()) {
        EXPECT_EQ(reference_.height, static_cast<int>(std::ceil(layout.height + 2 * kMargin)))
            << "line height differs from hb-view's";
    }
    const Canvas ours = draw(layout);
    const double overlap = inkOverlap(reference_, ours);
    if (overlap < kSamePicture) {
        const std::string saved = ::testing::TempDir() + "ours_" + GetParam().picture;
        savePng(saved, ours.toBitmapData());
        ADD_FAILURE() << "ink overlap " << overlap << " with " << GetParam().picture
                      << "; our picture is " << saved;
    }
}

TEST_P(TextPicture, ComparisonCatchesTextFaults) {
    const TextLayout good = renderer_.shaper().layout(GetParam().text, format_, 0);
    struct Fault {
        const char* what;
        TextLayout layout;
    };
    std::vector<Fault> faults;

    // Letters that do not join: a non-joiner between every two characters.
    std::u32string chars = decodeUtf8(GetParam().text), apart;
    for (char32_t c : chars) {
        if (!apart.empty() && c != U' ' && apart.back() != U' ') {
            apart += U'\u200C';
        }
        apart += c;
    }
    faults.push_back(
        {"unjoined letters", renderer_.shaper().layout(encodeUtf8(apart), format_, 0)});

    // The line in logical order left to right, as if the run were never reversed.
    TextLayout reversed = good;
    for (PlacedGlyph& g : reversed.glyphs) {
        g.x = good.width - g.x;
    }
    faults.push_back({"reversed run", reversed});

    bool hasMarks = false;
    TextLayout noMarks = good, shiftedMarks = good;
    noMarks.glyphs.clear();
    for (PlacedGlyph& g : shiftedMarks.glyphs) {
        if (g.mark) {
            hasMarks = true;
            g.x += 0.08 * format_.size;  // a few pixels: a mark on the wrong side of its letter
        } else {
            noMarks.glyphs.push_back(g);
        }
    }
    if (hasMarks) {
        faults.push_back({"marks missing", noMarks});
        faults.push_back({"marks misplaced", shiftedMarks});
    }
    for (const Fault& f : faults) {
        EXPECT_LT(inkOverlap(reference_, draw(f.layout)), kSamePicture) << f.what;
    }
}

void PrintTo(const Reference& r, std::ostream* os) {
    *os << r.picture;
}

INSTANTIATE_TEST_SUITE_P(References, TextPicture, ::testing::ValuesIn(readReferences()),
                         [](const ::testing::TestParamInfo<Reference>& info) {
                             std::string name =
                                 info.param.picture.substr(0, info.param.picture.find('.'));
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

}  // namespace
}  // namespace engine
