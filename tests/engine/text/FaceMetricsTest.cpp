// Where a face puts its text: a run that falls back to another face sits on the main face's
// baseline, and a face with a scale is set that much larger (advances, offsets, ink) in the
// line box its family gives it.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/text/TextShaper.h"
#include "tests/engine/text/TextTestSupport.h"

namespace engine {
namespace {

using lumivara_test::inkBox;

/// The glyph drawn for source character `index`.
const PlacedGlyph* glyphOf(const TextLayout& layout, std::uint32_t index) {
    for (const PlacedGlyph& g : layout.glyphs) {
        if (g.cluster == index) {
            return &g;
        }
    }
    return nullptr;
}

TEST(FaceMetrics, FallbackGlyphSitsOnTheMainFacesBaseline) {
    SKIP_WITHOUT_FAMILY("naskh");
    // Amiri Quran lacks keheh (U+06A9), which Amiri has; its ascender is far taller than
    // Amiri's, so a line laid out by the faces it uses would put keheh 0.7 em higher.
    const std::string amiri = lumivara_test::standardFonts()->face("naskh", false)->name();
    const std::string amiriQuran =
        (std::filesystem::path(amiri).parent_path() / "AmiriQuran.ttf").string();
    if (!std::filesystem::exists(amiriQuran)) {
        GTEST_SKIP() << amiriQuran << " is missing: install package fonts-hosny-amiri";
    }
    FontLibrary fonts;
    ASSERT_TRUE(fonts.addFont("main", amiriQuran));
    ASSERT_TRUE(fonts.addFont("naskh", amiri));
    const FontFace& main = *fonts.face("main", false);
    const FontFace& fallback = *fonts.face("naskh", false);
    ASSERT_FALSE(main.hasCodepoint(0x06A9));
    ASSERT_TRUE(fallback.hasCodepoint(0x06A9));
    ASSERT_GT(main.ascender() * fallback.unitsPerEm(),
              1.3 * fallback.ascender() * main.unitsPerEm());

    TextShaper shaper(fonts);
    TextFormat format;
    format.font = "main";
    format.size = 100;
    const TextLayout own = shaper.layout("ب", format, 0);
    ASSERT_EQ(glyphOf(own, 0)->face, &main);
    const double baseline = own.lines[0].baseline;
    EXPECT_DOUBLE_EQ(baseline, main.ascender() * 100.0 / main.unitsPerEm());

    struct Case {
        const char* text;
        std::uint32_t keheh;  // index of the fallback letter
        int line;
    };
    for (const Case& c :
         {Case{"ک", 0, 0}, Case{"بک", 1, 0}, Case{"کب", 0, 0}, Case{"ب\nک", 2, 1}}) {
        SCOPED_TRACE(c.text);
        const TextLayout layout = shaper.layout(c.text, format, 0);
        const PlacedGlyph* g = glyphOf(layout, c.keheh);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->face, &fallback);
        const TextLine& line = layout.lines[static_cast<std::size_t>(c.line)];
        EXPECT_DOUBLE_EQ(g->y, line.top + baseline) << "the fallback letter is off the baseline";
        EXPECT_DOUBLE_EQ(line.height, own.lines[0].height) << "the line grew for the fallback";
    }
}

TEST(FaceMetrics, ScaledFaceIsSetLargerInTheFamilysLineBox) {
    SKIP_WITHOUT_FAMILY("quran");
    const FontFace& quran = *lumivara_test::standardFonts()->face("quran", false);
    const double scale = quran.scale();
    ASSERT_GT(scale, 1.0) << "the quran family's face is expected to be set larger";
    // The same file as a family of its own: scale 1 and the font's own extents, with the
    // quran family's features; set at the size the quran face is drawn at.
    FontLibrary plainFonts;
    ASSERT_TRUE(plainFonts.addFont("plain", quran.name()));
    ASSERT_EQ(plainFonts.face("plain", false)->scale(), 1.0);
    for (const FontLibrary::StandardFamily& f : FontLibrary::standardFamilies()) {
        if (std::string(f.key) == "quran") {
            plainFonts.face("plain", false)->setFeatures(f.features);  // the same glyphs
        }
    }
    TextShaper plainShaper(plainFonts);
    TextFormat plain;
    plain.font = "plain";
    plain.size = 40 * scale;

    const std::string text = "بِسْمِ";
    const TextLayout scaled = lumivara_test::layoutText(text, "quran", 40);
    const TextLayout reference = plainShaper.layout(text, plain, 0);
    EXPECT_NEAR(scaled.width, reference.width, 1e-6);
    ASSERT_EQ(scaled.glyphs.size(), reference.glyphs.size());
    const double baseline = scaled.lines[0].baseline, plainBaseline = reference.lines[0].baseline;
    for (std::size_t i = 0; i < scaled.glyphs.size(); ++i) {
        const PlacedGlyph& a = scaled.glyphs[i];
        const PlacedGlyph& b = reference.glyphs[i];
        EXPECT_NEAR(a.x, b.x, 1e-6);
        EXPECT_NEAR(a.y - baseline, b.y - plainBaseline, 1e-6);
        // Ink as drawn at the text's size: the scaled face rasterises at its own scale of it.
        const Rect inkA = inkBox(a, scaled.size), inkB = inkBox(b, reference.size);
        EXPECT_EQ(inkA.width, inkB.width) << lumivara_test::glyphName(a);
        EXPECT_EQ(inkA.height, inkB.height) << lumivara_test::glyphName(a);
    }
    // The line box is the family's, in ems of the text's size, not the font's.
    for (const FontLibrary::StandardFamily& f : FontLibrary::standardFamilies()) {
        if (std::string(f.key) == "quran" && f.lineAscent > 0) {
            EXPECT_NEAR(baseline, f.lineAscent * 40, 1e-9);
            EXPECT_NEAR(scaled.height, (f.lineAscent + f.lineDescent) * 40, 1e-9);
        }
    }
}

}  // namespace
}  // namespace engine
