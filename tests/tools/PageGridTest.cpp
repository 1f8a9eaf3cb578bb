// The item grid's text sizes, measured with the app's fonts: each item as large as its tile
// allows, the single letters alike and the longer items alike and no larger, a page's `size`
// as a cap, and the tiles' height as a cap on a page that does not scroll.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tools/content_build/PageGrid.h"
#include "tools/content_build/TextInk.h"

namespace {

using contentbuild::GridRequest;
using contentbuild::PageGridLayout;

const std::vector<std::string> kLettersThenWords = {"اَ", "بَ",   "شَ",   "جَ",   "کَ",  "لَ",
                                                    "ءَ", "جَعَلَ", "اَخَذَ", "وَلَدَ", "مَعَ", "اَلِیْمٌ"};

class PageGrid : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!ink.measures()) {
            GTEST_SKIP() << "no fonts to measure with";
        }
    }

    GridRequest request(std::vector<std::string> texts, int columns) const {
        GridRequest r;
        r.texts = std::move(texts);
        r.format.font = "quran";
        r.format.markColor = 0xc0392bff;
        r.columns = columns;
        return r;
    }

    PageGridLayout layOut(const GridRequest& r) {
        PageGridLayout out;
        std::string error;
        EXPECT_TRUE(contentbuild::layOutGrid(r, ink, out, error)) << error;
        return out;
    }

    /// Every item's ink inside its tile, with the padding kept.
    void expectInside(const GridRequest& r, const PageGridLayout& g) {
        for (std::size_t k = 0; k < g.tiles.size(); ++k) {
            const contentbuild::GridTile& t = g.tiles[k];
            engine::TextFormat f = r.format;
            f.size = t.size;
            f.align = engine::TextAlign::Center;
            const contentbuild::InkBox box = ink.ink(r.texts[k], f, t.textW);
            EXPECT_GE(t.textX + box.left, contentbuild::kTilePadding - 1) << r.texts[k];
            EXPECT_LE(t.textX + box.right, g.cellWidth - contentbuild::kTilePadding + 1)
                << r.texts[k];
            EXPECT_GE(t.textY + box.top, 0) << r.texts[k];
            EXPECT_LE(t.textY + box.bottom, g.cellHeight) << r.texts[k];
        }
    }

    contentbuild::TextInk ink;
};

TEST_F(PageGrid, LettersKeepTheirOwnLargerSizeBesideWords) {
    const GridRequest r = request(kLettersThenWords, 5);
    const PageGridLayout g = layOut(r);
    ASSERT_EQ(g.tiles.size(), r.texts.size());
    const double letters = g.tiles[0].size;
    for (std::size_t k = 0; k < 7; ++k) {
        EXPECT_EQ(g.tiles[k].size, letters) << r.texts[k];
    }
    for (std::size_t k = 7; k < g.tiles.size(); ++k) {
        EXPECT_LT(g.tiles[k].size, letters) << r.texts[k];
    }
    // The words share one size too, that of the widest of them, however long each is.
    for (std::size_t k = 8; k < g.tiles.size(); ++k) {
        EXPECT_EQ(g.tiles[k].size, g.tiles[7].size) << r.texts[k];
    }
    expectInside(r, g);
}

TEST_F(PageGrid, AWordNeverPrintsLargerThanTheLetters) {
    // A single letter drawn out with tatweels limits its group; two narrow letters would fit
    // larger, but do not outgrow it.
    const GridRequest r = request({"ـشـ", "اِلَ", "اَ"}, 6);
    const PageGridLayout g = layOut(r);
    ASSERT_GT(layOut(request({"اِلَ"}, 6)).tiles[0].size, g.tiles[0].size);
    EXPECT_EQ(g.tiles[1].size, g.tiles[0].size);
    EXPECT_EQ(g.tiles[2].size, g.tiles[0].size);
    expectInside(r, g);
}

TEST_F(PageGrid, APagesSizeCapsItsItemsAndShrinksOnlyThoseThatDoNotFit) {
    GridRequest r = request(kLettersThenWords, 5);
    r.size = 70;
    const PageGridLayout g = layOut(r);
    for (const contentbuild::GridTile& t : g.tiles) {
        EXPECT_LE(t.size, 70);
    }
    EXPECT_EQ(g.tiles[0].size, 70);
    EXPECT_LT(g.tiles[11].size, 70);  // too wide at 70 in a fifth of the page: made smaller
    expectInside(r, g);
}

TEST_F(PageGrid, OnAPageThatDoesNotScrollTheTilesHeightCapsTheLettersAlike) {
    GridRequest free = request(kLettersThenWords, 2);
    const PageGridLayout unbounded = layOut(free);
    GridRequest bounded = free;
    bounded.maxBottom = unbounded.bottom - 120;
    const PageGridLayout g = layOut(bounded);
    EXPECT_LE(g.bottom, bounded.maxBottom);
    EXPECT_LT(g.tiles[0].size, unbounded.tiles[0].size);
    for (std::size_t k = 0; k < 7; ++k) {
        EXPECT_EQ(g.tiles[k].size, g.tiles[0].size) << bounded.texts[k];
    }
    for (std::size_t k = 7; k < g.tiles.size(); ++k) {
        EXPECT_LE(g.tiles[k].size, g.tiles[0].size) << bounded.texts[k];
    }
    expectInside(bounded, g);
}

TEST_F(PageGrid, AnItemTooWideEvenAtTheSmallestSizeIsNamed) {
    const GridRequest r = request({"بَ", "صِرَاطَ الَّذِیْنَ اَنْعَمْتَ عَلَیْہِمْ"}, 6);
    PageGridLayout out;
    std::string error;
    ASSERT_FALSE(contentbuild::layOutGrid(r, ink, out, error));
    EXPECT_EQ(error.rfind("item 2 'صِرَاطَ", 0), 0u) << error;
    EXPECT_NE(error.find("use fewer columns"), std::string::npos) << error;
}

}  // namespace
