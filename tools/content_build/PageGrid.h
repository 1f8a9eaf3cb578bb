#pragma once
// The item grid of a lesson page: how many columns, how large the tiles and each item's text,
// and where that text sits in its tile, measured so that no letter, mark or descender leaves it.
// Items run right to left, top to bottom.
//
// Each item is printed as large as its tile allows, so a page of single letters keeps them
// large even when a few words close it. The single letters share one size, and so do the
// longer items (syllables, words, phrases), which never print larger than the letters.

#include <string>
#include <vector>

#include "tools/content_build/TextInk.h"

namespace contentbuild {

struct GridRequest {
    std::vector<std::string> texts;
    engine::TextFormat format;  // font and colours; the sizes are chosen
    int columns = 0;            // 0: chosen
    double cellHeight = 0;      // 0: from the text
    double size = 0;            // the largest an item may print; 0: as the tile allows
    double top = 250;
    double left = 40;
    double width = 670;
    /// The lowest the grid may reach; 0: no limit (a long page).
    double maxBottom = 0;
};

struct GridTile {
    double x = 0, y = 0;          // the tile, in the page
    double textX = 0, textY = 0;  // the text box, in the tile
    double textW = 0, textH = 0;
    double size = 0;  // of the item's text
};

struct PageGridLayout {
    int columns = 0;
    double cellWidth = 0, cellHeight = 0;
    std::vector<GridTile> tiles;
    double bottom = 0;
};

/// The padding kept between the ink and the tile's edge, and between tiles.
constexpr double kTilePadding = 14;
constexpr double kTileGap = 14;
/// The least a target may measure either way.
constexpr double kMinTarget = 88;

/// Lays out the grid; on failure returns false with `error` saying what does not fit and what
/// the author can change.
bool layOutGrid(const GridRequest& request, TextInk& ink, PageGridLayout& out, std::string& error);

}  // namespace contentbuild
