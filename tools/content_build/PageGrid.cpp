#include "tools/content_build/PageGrid.h"

#include <algorithm>
#include <cmath>

namespace contentbuild {

namespace {

constexpr double kLargestSize = 110;
constexpr double kSmallestSize = 40;
constexpr double kSizeStep = 2;

struct Measured {
    std::vector<InkBox> boxes;
    double widest = 0;
    double tallest = 0;
};

Measured measure(const GridRequest& r, TextInk& ink, double size, double cellWidth) {
    Measured m;
    engine::TextFormat format = r.format;
    format.size = size;
    format.align = engine::TextAlign::Center;
    for (const std::string& text : r.texts) {
        const InkBox box = ink.ink(text, format, cellWidth);
        m.widest = std::max(m.widest, box.width());
        m.tallest = std::max(m.tallest, box.height());
        m.boxes.push_back(box);
    }
    return m;
}

double cellWidthFor(const GridRequest& r, int columns) {
    return (r.width - (columns - 1) * kTileGap) / columns;
}

/// The largest size at which every text fits the cell's width (and its height, when fixed);
/// 0 if none does. Ink grows with the size, so the sizes are searched by halves.
double largestFitting(const GridRequest& r, TextInk& ink, double cellWidth) {
    auto fits = [&](double size) {
        const Measured m = measure(r, ink, size, cellWidth);
        return m.widest <= cellWidth - 2 * kTilePadding &&
               (r.cellHeight <= 0 || m.tallest <= r.cellHeight - 2 * kTilePadding);
    };
    int low = 0, high = static_cast<int>((kLargestSize - kSmallestSize) / kSizeStep);
    if (!fits(kSmallestSize)) {
        return 0;
    }
    while (low < high) {  // fits(low) holds
        const int mid = (low + high + 1) / 2;
        if (fits(kSmallestSize + mid * kSizeStep)) {
            low = mid;
        } else {
            high = mid - 1;
        }
    }
    return kSmallestSize + low * kSizeStep;
}

std::string number(double v) {
    return std::to_string(static_cast<int>(std::lround(v)));
}

}  // namespace

bool layOutGrid(const GridRequest& r, TextInk& ink, PageGridLayout& out, std::string& error) {
    const int n = static_cast<int>(r.texts.size());
    if (n == 0) {
        out = {};
        out.bottom = r.top;
        return true;
    }
    int columns = r.columns;
    double size = r.size;
    if (columns == 0) {
        // The most columns whose cells still hold the items at a comfortable size.
        columns = 1;
        for (int c = std::min(n, 6); c >= 1; --c) {
            if (cellWidthFor(r, c) < kMinTarget) {
                continue;
            }
            const double fits = size > 0 ? (measure(r, ink, size, cellWidthFor(r, c)).widest <=
                                                    cellWidthFor(r, c) - 2 * kTilePadding
                                                ? size
                                                : 0)
                                         : largestFitting(r, ink, cellWidthFor(r, c));
            if (fits >= 72 || (size > 0 && fits > 0)) {
                columns = c;
                break;
            }
        }
    }
    const double cellWidth = cellWidthFor(r, columns);
    if (cellWidth < kMinTarget) {
        error = std::to_string(columns) + " columns make tiles " + number(cellWidth) +
                " units wide, less than a finger's " + number(kMinTarget) + ": use fewer columns";
        return false;
    }
    const int rows = (n + columns - 1) / columns;
    // Room around the ink and between rows: the book's own, tightened for a page that must
    // fit its grid without scrolling (columns keep their gap, so the grid keeps its width).
    struct Spacing {
        double padding, gap, smallest;  // the smallest text size to try with them
    };
    static const Spacing spacings[] = {
        {kTilePadding, kTileGap, 56}, {10, 10, 48}, {8, 8, kSmallestSize}};
    double padding = kTilePadding, gap = kTileGap;
    auto heightFor = [&](const Measured& m) {
        return r.cellHeight > 0 ? r.cellHeight
                                : std::max(kMinTarget, std::ceil(m.tallest + 2 * padding));
    };
    auto bottomFor = [&](double cellHeight) {
        return r.top + rows * cellHeight + (rows - 1) * gap;
    };
    if (size > 0) {
        const Measured m = measure(r, ink, size, cellWidth);
        for (std::size_t k = 0; k < m.boxes.size(); ++k) {
            if (m.boxes[k].width() > cellWidth - 2 * kTilePadding) {
                error = "item " + std::to_string(k + 1) + " '" + r.texts[k] + "' is " +
                        number(m.boxes[k].width()) + " units wide at size " + number(size) +
                        "; a tile of " + std::to_string(columns) + " columns holds " +
                        number(cellWidth - 2 * kTilePadding) +
                        ": use fewer columns or a smaller size";
                return false;
            }
            if (r.cellHeight > 0 && m.boxes[k].height() > r.cellHeight - 2 * kTilePadding) {
                error = "item " + std::to_string(k + 1) + " '" + r.texts[k] + "' is " +
                        number(m.boxes[k].height()) + " units tall at size " + number(size) +
                        "; cell-height " + number(r.cellHeight) + " holds " +
                        number(r.cellHeight - 2 * kTilePadding) +
                        ": a taller cell or a smaller size";
                return false;
            }
        }
        for (const Spacing& sp : spacings) {
            padding = sp.padding;
            gap = sp.gap;
            if (r.maxBottom <= 0 || bottomFor(heightFor(m)) <= r.maxBottom) {
                break;
            }
        }
    } else {
        const double widest = largestFitting(r, ink, cellWidth);
        if (widest == 0) {
            error = "the items do not fit tiles " + number(cellWidth) + " wide even at size " +
                    number(kSmallestSize) + ": use fewer columns";
            return false;
        }
        size = widest;
        // A page that does not scroll tightens its spacing and then its text, within reason,
        // before it gives up.
        for (const Spacing& sp : spacings) {
            padding = sp.padding;
            gap = sp.gap;
            bool fits = false;
            for (size = widest; size >= std::min(widest, sp.smallest); size -= kSizeStep) {
                if (r.maxBottom <= 0 || r.cellHeight > 0 ||
                    bottomFor(heightFor(measure(r, ink, size, cellWidth))) <= r.maxBottom) {
                    fits = true;
                    break;
                }
            }
            if (fits) {
                break;
            }
            size += kSizeStep;
        }
    }
    const Measured m = measure(r, ink, size, cellWidth);
    const double cellHeight = heightFor(m);
    const double bottom = bottomFor(cellHeight);
    if (r.maxBottom > 0 && bottom > r.maxBottom) {
        error = std::to_string(n) + " items in " + std::to_string(rows) + " rows of " +
                number(cellHeight) + " units reach y=" + number(bottom) + ", below the page's " +
                number(r.maxBottom) + ": make the page `long` (it then scrolls), or use more " +
                "columns or a smaller cell-height";
        return false;
    }
    out.columns = columns;
    out.cellWidth = cellWidth;
    out.cellHeight = cellHeight;
    out.size = size;
    out.bottom = bottom;
    out.tiles.clear();
    for (int k = 0; k < n; ++k) {
        const int row = k / columns, column = k % columns;
        GridTile t;
        t.x = r.left + r.width - (column + 1) * cellWidth - column * kTileGap;
        t.y = r.top + row * (cellHeight + gap);
        const InkBox& box = m.boxes[static_cast<std::size_t>(k)];
        // The ink's own centre on the tile's: fonts leave uneven room around a glyph.
        t.textW = cellWidth;
        t.textX = std::round(cellWidth / 2 - (box.left + box.right) / 2);
        t.textY = std::round((cellHeight - box.height()) / 2 - box.top);
        t.textH = std::ceil(std::max(box.bottom, cellHeight - t.textY));
        out.tiles.push_back(t);
    }
    return true;
}

}  // namespace contentbuild
