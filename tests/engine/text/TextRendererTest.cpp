// The renderer's caches and entry points: a field is laid out again only when its text, format,
// box or the fonts change; glyphs are rasterised once per size; the measurer gives layout code
// real sizes; a field drawn at a transform and alpha lands there, faded.

#include <gtest/gtest.h>

#include <memory>

#include "engine/render/Canvas.h"
#include "engine/render/TextRenderer.h"
#include "tests/engine/files/ScratchFolder.h"
#include "tests/engine/text/TextTestSupport.h"

namespace engine {
namespace {

class TextRendering : public ::testing::Test {
  protected:
    void SetUp() override {
        SKIP_WITHOUT_FAMILY("naskh");
        field_.setText("قَرَأَ الطِّفْلُ");
        TextFormat format;
        format.font = "naskh";
        format.size = 30;
        field_.setFormat(format);
        field_.setBoxSize(300, 60);
    }
    void TearDown() override { TextField::setMeasurer(nullptr); }

    std::shared_ptr<TextRenderer> renderer_ =
        std::make_shared<TextRenderer>(lumivara_test::standardFonts());
    TextField field_;
};

TEST_F(TextRendering, LaysOutAgainOnlyWhenSomethingChanged) {
    struct Step {
        const char* what;
        std::function<void(TextField&)> change;
        bool relayout;
    };
    const Step steps[] = {
        {"nothing", [](TextField&) {}, false},
        {"the same text again", [](TextField& f) { f.setText(f.text()); }, false},
        {"the same format again", [](TextField& f) { f.setFormat(f.format()); }, false},
        {"new text", [](TextField& f) { f.setText("كِتَابًا"); }, true},
        {"a new size",
         [](TextField& f) {
             TextFormat t = f.format();
             t.size = 40;
             f.setFormat(t);
         },
         true},
        {"a new mark colour",
         [](TextField& f) {
             TextFormat t = f.format();
             t.markColor = 0xff0000ff;
             f.setFormat(t);
         },
         true},
        {"a new box", [](TextField& f) { f.setBoxSize(200, 60); }, true},
        {"typing", [](TextField& f) { f.typeCharacter(U'ب'); }, true},
    };
    const TextLayout* last = &renderer_->layoutFor(field_);
    EXPECT_EQ(renderer_->layoutsMade(), 1u);
    for (const Step& s : steps) {
        const std::uint64_t before = renderer_->layoutsMade();
        s.change(field_);
        const TextLayout* now = &renderer_->layoutFor(field_);
        renderer_->layoutFor(field_);  // asking twice never lays out twice
        EXPECT_EQ(renderer_->layoutsMade(), before + (s.relayout ? 1 : 0)) << s.what;
        if (!s.relayout) {
            EXPECT_EQ(now, last) << s.what;
        }
        last = now;
    }
}

TEST_F(TextRendering, NewFontsMakeCachedLayoutsStale) {
    const TextLayout& first = renderer_->layoutFor(field_);
    const std::size_t glyphs = first.glyphs.size();
    lumivara_test::ScratchFolder folder;
    folder.write("a.ttf", lumivara_test::readAll(renderer_->fonts().face("naskh", false)->name()));
    auto fonts = std::make_shared<FontLibrary>();
    ASSERT_TRUE(fonts->addFont("naskh", folder.str() + "/a.ttf"));
    TextRenderer other(fonts);
    EXPECT_EQ(other.layoutFor(field_).glyphs.size(), glyphs);
    other.layoutFor(field_);
    EXPECT_EQ(other.layoutsMade(), 1u);
    ASSERT_TRUE(fonts->addFont("naskh", folder.str() + "/a.ttf", true));
    other.layoutFor(field_);
    EXPECT_EQ(other.layoutsMade(), 2u) << "a font was added";
    // Each renderer lays the field out with its own fonts, never taking the other's layout:
    // this one still keeps its own layout of the same text from before.
    const std::uint64_t made = renderer_->layoutsMade();
    renderer_->layoutFor(field_);
    EXPECT_EQ(renderer_->layoutsMade(), made);
    EXPECT_EQ(renderer_->layoutFor(field_).glyphs[0].face, renderer_->fonts().face("naskh", false));
}

TEST_F(TextRendering, GlyphsAreRasterisedOncePerSize) {
    Canvas canvas(320, 80);
    renderer_->drawField(canvas, field_);
    const std::uint64_t first = renderer_->atlas().rasterized();
    EXPECT_GT(first, 0u);
    for (int i = 0; i < 3; ++i) {
        canvas.clear(0xffffffff);
        renderer_->drawField(canvas, field_);
    }
    EXPECT_EQ(renderer_->atlas().rasterized(), first);
    // Drawn twice as large, the glyphs are rasterised again at the new size.
    canvas.setTransform({2, 2, 0, 0});
    renderer_->drawField(canvas, field_);
    EXPECT_GT(renderer_->atlas().rasterized(), first);
}

TEST_F(TextRendering, MeasurerGivesTheLaidOutSize) {
    TextRenderer::installMeasurer(renderer_);
    const double width = renderer_->layoutFor(field_).width;
    const double height = renderer_->layoutFor(field_).height;
    EXPECT_DOUBLE_EQ(field_.textWidth(), width);
    EXPECT_DOUBLE_EQ(field_.textHeight(), height);
    EXPECT_EQ(renderer_->layoutsMade(), 1u) << "measuring reuses the kept layout";
    TextFormat wrapping = field_.format();
    wrapping.wordWrap = true;
    field_.setFormat(wrapping);
    field_.setBoxSize(90, 200);
    EXPECT_LE(field_.textWidth(), 90);
    EXPECT_GT(field_.textHeight(), height) << "wrapped onto more lines";
    field_.setText("");
    EXPECT_EQ(field_.textWidth(), 0);
    EXPECT_EQ(field_.textHeight(), 0);
}

TEST_F(TextRendering, DrawsAFieldAtATransformWithAlpha) {
    Canvas plain(400, 200), placed(400, 200);
    plain.clear(0xffffffff);
    placed.clear(0xffffffff);
    renderer_->drawField(plain, field_);
    // The transform and alpha are the field's own on the canvas, not applied inside the
    // canvas's current ones.
    placed.setAlpha(0.8);
    placed.setTransform(Transform{3, 3, 5, 5});
    renderer_->drawField(placed, field_, Transform{1, 1, 50, 70}, 0.5);
    EXPECT_DOUBLE_EQ(placed.alpha(), 0.8) << "the canvas state is given back";
    EXPECT_DOUBLE_EQ(placed.transform().tx, 5);
    int inked = 0;
    for (int y = 0; y < 130; ++y) {
        for (int x = 0; x < 350; ++x) {
            const Rgba here = plain.pixelAt(x, y);
            if (here >> 24 != 0) {
                continue;  // fully inked pixels only: black, so the fade shows as mid grey
            }
            ++inked;
            const unsigned grey = placed.pixelAt(x + 50, y + 70) >> 24;
            EXPECT_NEAR(grey, 128, 3) << x << "," << y;
        }
    }
    EXPECT_GT(inked, 100);
}

}  // namespace
}  // namespace engine
