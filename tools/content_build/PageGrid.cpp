#include "tools/content_build/PageGrid.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/display/CharRestriction.h"
#include "engine/text/CharClass.h"

namespace contentbuild {

namespace {

constexpr double kLargestSize = 110;
constexpr double kSmallestSize = 40;
constexpr double kSizeStep = 2;
/// Columns are chosen so that every item still prints at least this large.
constexpr double kComfortableSize = 72;

/// The letters an item shows: marks and tatweels are part of the letter they sit on.
int letterCount(const std::string& text) {
    int n = 0;
    for (const char32_t c : engine::decodeUtf8(text)) {
        if (!engine::isColouredMark(c) && !engine::isDefaultIgnorable(c) && c != 0x0640 &&
            c != U' ' && c != U'\n') {
            ++n;
        }
    }
    return n;
}

/// Items that look alike on a page: a single letter, or anything longer. Words are not sized
/// by their length, since a page's words would then come out at a medley of sizes.
int lengthClass(int letters) {
    return letters <= 1 ? 1 : 2;
}

double cellWidthFor(const GridRequest& r, int columns) {
    return (r.width - (columns - 1) * kTileGap) / columns;
}

std::string number(double v) {
    return std::to_string(static_cast<int>(std::lround(v)));
}

class GridSizer {
  public:
    GridSizer(const GridRequest& r, TextInk& ink) : r_(r), ink_(ink) {
        for (std::size_t k = 0; k < r.texts.size(); ++k) {
            groups_[lengthClass(letterCount(r.texts[k]))].push_back(k);
        }
        largest_ = r.size > 0 ? std::min(r.size, kLargestSize) : kLargestSize;
        smallest_ = std::min(kSmallestSize, largest_);
    }

    InkBox ink(std::size_t item, double size, double cellWidth) {
        engine::TextFormat format = r_.format;
        format.size = size;
        format.align = engine::TextAlign::Center;
        return ink_.ink(r_.texts[item], format, cellWidth);
    }

    /// Each item's largest size that its tile's width (and a fixed cell height) allows, the
    /// same for items of one length class and no larger than for a shorter class. Empty when an
    /// item does not fit even at the smallest size; `tooWide` then names it.
    std::vector<double> widthSizes(double cellWidth, std::size_t* tooWide = nullptr) {
        std::vector<double> sizes(r_.texts.size(), 0);
        double ceiling = largest_;
        auto holds = [&](std::size_t k, double size) {
            const InkBox box = ink(k, size, cellWidth);
            return box.width() <= cellWidth - 2 * kTilePadding &&
                   (r_.cellHeight <= 0 || box.height() <= r_.cellHeight - 2 * kTilePadding);
        };
        for (const auto& [length, members] : groups_) {  // shortest first
            const double size = largestFitting(
                [&](double s) {
                    return std::all_of(members.begin(), members.end(),
                                       [&](std::size_t k) { return holds(k, s); });
                },
                ceiling);
            if (size == 0) {
                if (tooWide != nullptr) {
                    *tooWide = *std::find_if(members.begin(), members.end(),
                                             [&](std::size_t k) { return !holds(k, smallest_); });
                }
                return {};
            }
            for (const std::size_t k : members) {
                sizes[k] = size;
            }
            ceiling = size;
        }
        return sizes;
    }

  private:
    /// The largest size from the smallest up to `ceiling`, in steps, that `fits`; 0 if none.
    /// Ink grows with the size, so the steps are searched by halves.
    template <class Fits>
    double largestFitting(const Fits& fits, double ceiling) const {
        if (fits(ceiling)) {
            return ceiling;
        }
        if (!fits(smallest_)) {
            return 0;
        }
        int low = 0, high = static_cast<int>(std::floor((ceiling - smallest_) / kSizeStep));
        while (low < high) {  // fits at step `low`
            const int mid = (low + high + 1) / 2;
            if (fits(smallest_ + mid * kSizeStep)) {
                low = mid;
            } else {
                high = mid - 1;
            }
        }
        return smallest_ + low * kSizeStep;
    }

    const GridRequest& r_;
    TextInk& ink_;
    std::map<int, std::vector<std::size_t>> groups_;  // items by their length class
    double largest_ = kLargestSize, smallest_ = kSmallestSize;
};

}  // namespace

bool layOutGrid(const GridRequest& r, TextInk& ink, PageGridLayout& out, std::string& error) {
    const int n = static_cast<int>(r.texts.size());
    if (n == 0) {
        out = {};
        out.bottom = r.top;
        return true;
    }
    GridSizer sizer(r, ink);
    int columns = r.columns;
    if (columns == 0) {
        // The most columns whose tiles still hold every item at a comfortable size.
        columns = 1;
        for (int c = std::min(n, 6); c >= 1; --c) {
            if (cellWidthFor(r, c) < kMinTarget) {
                continue;
            }
            const std::vector<double> sizes = sizer.widthSizes(cellWidthFor(r, c));
            const double comfortable =
                r.size > 0 ? std::min(r.size, kComfortableSize) : kComfortableSize;
            if (!sizes.empty() && *std::min_element(sizes.begin(), sizes.end()) >= comfortable) {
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
    std::size_t tooWide = 0;
    const std::vector<double> widthSizes = sizer.widthSizes(cellWidth, &tooWide);
    if (widthSizes.empty()) {
        error = "item " + std::to_string(tooWide + 1) + " '" + r.texts[tooWide] +
                "' does not fit a tile " + number(cellWidth) + " wide even at size " +
                number(std::min(kSmallestSize, r.size > 0 ? r.size : kSmallestSize)) +
                (r.cellHeight > 0 ? " and cell-height " + number(r.cellHeight) : "") +
                ": use fewer columns";
        return false;
    }
    const int rows = (n + columns - 1) / columns;
    // The sizes under a cap that the tiles' height sets: on a page that does not scroll, the
    // grid first tightens its spacing and then caps its text, within reason, before it gives
    // up (columns keep their gap, so the grid keeps its width). Items already smaller than the
    // cap keep their size.
    struct Spacing {
        double padding, gap, smallest;  // the smallest cap to try with them
    };
    static const Spacing spacings[] = {
        {kTilePadding, kTileGap, 56}, {10, 10, 48}, {8, 8, kSmallestSize}};
    double padding = kTilePadding, gap = kTileGap;
    std::vector<double> sizes;
    std::vector<InkBox> boxes(widthSizes.size());
    double cellHeight = 0, bottom = 0;
    auto tryCap = [&](double cap) {
        sizes.clear();
        double tallest = 0;
        for (std::size_t k = 0; k < widthSizes.size(); ++k) {
            sizes.push_back(std::min(widthSizes[k], cap));
            boxes[k] = sizer.ink(k, sizes[k], cellWidth);
            tallest = std::max(tallest, boxes[k].height());
        }
        cellHeight = r.cellHeight > 0 ? r.cellHeight
                                      : std::max(kMinTarget, std::ceil(tallest + 2 * padding));
        bottom = r.top + rows * cellHeight + (rows - 1) * gap;
        return r.maxBottom <= 0 || bottom <= r.maxBottom;
    };
    const double largest = *std::max_element(widthSizes.begin(), widthSizes.end());
    bool fits = false;
    for (const Spacing& sp : spacings) {
        padding = sp.padding;
        gap = sp.gap;
        for (double cap = largest; cap >= std::min(largest, sp.smallest) && !fits;
             cap -= kSizeStep) {
            fits = tryCap(cap);
        }
        if (fits) {
            break;
        }
    }
    if (!fits) {
        error = std::to_string(n) + " items in " + std::to_string(rows) + " rows of " +
                number(cellHeight) + " units reach y=" + number(bottom) + ", below the page's " +
                number(r.maxBottom) + ": make the page `long` (it then scrolls), or use more " +
                "columns or a smaller cell-height";
        return false;
    }
    out.columns = columns;
    out.cellWidth = cellWidth;
    out.cellHeight = cellHeight;
    out.bottom = bottom;
    out.tiles.clear();
    for (int k = 0; k < n; ++k) {
        const int row = k / columns, column = k % columns;
        GridTile t;
        t.x = r.left + r.width - (column + 1) * cellWidth - column * kTileGap;
        t.y = r.top + row * (cellHeight + gap);
        const InkBox& box = boxes[static_cast<std::size_t>(k)];
        // The ink's own centre on the tile's: fonts leave uneven room around a glyph.
        t.textW = cellWidth;
        t.textX = std::round(cellWidth / 2 - (box.left + box.right) / 2);
        t.textY = std::round((cellHeight - box.height()) / 2 - box.top);
        t.textH = std::ceil(std::max(box.bottom, cellHeight - t.textY));
        t.size = sizes[static_cast<std::size_t>(k)];
        out.tiles.push_back(t);
    }
    return true;
}

}  // namespace contentbuild
