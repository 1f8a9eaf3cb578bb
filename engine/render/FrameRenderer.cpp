#include "engine/render/FrameRenderer.h"

#include <algorithm>

namespace engine {

namespace {

// More changed items than this on one frame (a page change) are gathered on a grid of cells
// instead of merged pair by pair, which would take time growing with their square.
constexpr std::size_t kMostRectsToSort = 16;
constexpr int kCell = 32;
// At most this many rectangles are drawn; past it the two whose union adds least are merged.
constexpr std::size_t kMostRects = 8;
// Opaque areas kept while looking down through one rectangle.
constexpr std::size_t kMostCovers = 8;
// Damage is cut into bands this many pixels high, each drawn by one thread; less damage than
// kPixelsWorthSharing is drawn on the calling thread alone, where waking threads costs more.
constexpr int kBandHeight = 64;
constexpr double kPixelsWorthSharing = 64 * 1024;
constexpr unsigned kMostHelpers = 7;

double area(const Rect& r) {
    return r.empty() ? 0 : r.width * r.height;
}

bool touching(const Rect& a, const Rect& b) {
    return a.x <= b.right() && b.x <= a.right() && a.y <= b.bottom() && b.y <= a.bottom();
}

}  // namespace

FrameRenderer::FrameRenderer(DisplayRenderer& renderer)
    : renderer_(renderer),
      workers_(PaintWorkers::helpersForThisMachine(kMostHelpers)),
      painters_(workers_.size()) {}

const std::vector<Rect>& FrameRenderer::draw(const DisplayObject& root, int width, int height,
                                             double scaleX, double scaleY) {
    if (canvas_.width() != width || canvas_.height() != height) {
        canvas_.resize(width, height);
        whole_ = true;
    }
    if (scaleX != scaleX_ || scaleY != scaleY_) {
        scaleX_ = scaleX;
        scaleY_ = scaleY;
        whole_ = true;
    }
    if (const auto& text = renderer_.text()) {
        const std::uint64_t fonts = text->fonts().generation();
        whole_ = whole_ || fonts != fontGeneration_;
        fontGeneration_ = fonts;
        text->trimGlyphs();  // before listing: the list holds its glyphs until the next frame
    }
    listDrawItems(renderer_, root, {scaleX, scaleY, 0, 0}, width, height, next_);
    damage_.clear();
    if (whole_) {
        if (width > 0 && height > 0) {
            damage_.push_back({0, 0, double(width), double(height)});
        }
        whole_ = false;
    } else {
        findDamage();
        mergeDamage();
    }
    splitIntoParts();
    for (Painter& p : painters_) {
        if (p.canvas.width() != width || p.canvas.height() != height ||
            p.canvas.pixels() != canvas_.pixels()) {
            p.canvas = Canvas::viewOf(canvas_);
        }
        p.drawn = p.skipped = 0;
    }
    const auto paintPart = [this](std::size_t index, unsigned worker) {
        paint(parts_[index], painters_[worker]);
    };
    double pixels = 0;
    for (const Rect& r : damage_) {
        pixels += r.width * r.height;
    }
    if (pixels >= kPixelsWorthSharing) {
        workers_.run(parts_.size(), paintPart);
    } else {
        for (std::size_t i = 0; i < parts_.size(); ++i) {
            paintPart(i, 0);
        }
    }
    drawn_ = skipped_ = 0;
    for (const Painter& p : painters_) {
        drawn_ += p.drawn;
        skipped_ += p.skipped;
    }
    std::swap(shown_, next_);
    return damage_;
}

// Bands of the damage rectangles, which never overlap one another, so that threads drawing
// them at once never touch the same pixel.
void FrameRenderer::splitIntoParts() {
    parts_.clear();
    for (const Rect& r : damage_) {
        for (double y = r.y; y < r.bottom(); y += kBandHeight) {
            parts_.push_back({r.x, y, r.width, std::min<double>(kBandHeight, r.bottom() - y)});
        }
    }
}

// Each item of the new list is matched with one of the old list that draws the same thing in
// the same place (the same object or not). The pixels change where an item has no match (where
// it is now, and where an old one without a match was), and where a matched item now lies in a
// different order with something it overlaps: walking the new list, a matched item whose old
// place comes before that of one already walked has moved above or below it, and the overlap
// of the two lies inside its bounds.
void FrameRenderer::findDamage() {
    shownAt_.clear();
    const std::vector<DrawItem>& shown = shown_.items;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        shownAt_.push_back({shown[i].key(), i});
    }
    std::sort(shownAt_.begin(), shownAt_.end());
    matched_.assign(shown.size(), 0);
    auto findLike = [&](const DrawItem& item) -> std::size_t {
        const std::uint64_t key = item.key();
        auto it = std::lower_bound(shownAt_.begin(), shownAt_.end(),
                                   std::pair<std::uint64_t, std::size_t>{key, 0});
        for (; it != shownAt_.end() && it->first == key; ++it) {
            if (matched_[it->second] == 0 && item.sameAs(shown[it->second])) {
                return it->second;
            }
        }
        return shown.size();
    };
    std::size_t furthest = 0;
    bool any = false;
    for (const DrawItem& item : next_.items) {
        const std::size_t was = findLike(item);
        if (was == shown.size()) {
            addDamage(item.bounds);
            continue;
        }
        matched_[was] = 1;
        if (any && was < furthest) {
            addDamage(item.bounds);
        }
        furthest = std::max(furthest, was);
        any = true;
    }
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (matched_[i] == 0) {
            addDamage(shown[i].bounds);
        }
    }
}

void FrameRenderer::addDamage(const Rect& r) {
    if (!r.empty()) {
        damage_.push_back(r);
    }
}

// Marks the cells each rectangle touches, then makes rectangles of the runs of marked cells in
// each row of cells, a run joining the one above it when they span the same columns.
void FrameRenderer::gatherOnCells() {
    const int columns = (canvas_.width() + kCell - 1) / kCell;
    const int rows = (canvas_.height() + kCell - 1) / kCell;
    cells_.assign(static_cast<std::size_t>(columns) * rows, 0);
    for (const Rect& r : damage_) {
        const int c0 = static_cast<int>(r.x) / kCell, r0 = static_cast<int>(r.y) / kCell;
        const int c1 = std::min(columns, (static_cast<int>(r.right()) + kCell - 1) / kCell);
        const int r1 = std::min(rows, (static_cast<int>(r.bottom()) + kCell - 1) / kCell);
        for (int row = r0; row < r1; ++row) {
            std::fill_n(cells_.begin() + row * columns + c0, std::max(0, c1 - c0), 1);
        }
    }
    damage_.clear();
    const double w = canvas_.width(), h = canvas_.height();
    for (int row = 0; row < rows; ++row) {
        const std::size_t aboveEnd = damage_.size();
        const double top = row * kCell, bottom = std::min(h, top + kCell);
        for (int c = 0; c < columns;) {
            if (cells_[static_cast<std::size_t>(row) * columns + c] == 0) {
                ++c;
                continue;
            }
            const int start = c;
            while (c < columns && cells_[static_cast<std::size_t>(row) * columns + c] != 0) {
                ++c;
            }
            const double left = start * kCell, right = std::min(w, double(c) * kCell);
            auto above = std::find_if(
                damage_.begin(), damage_.begin() + static_cast<std::ptrdiff_t>(aboveEnd),
                [&](const Rect& r) {
                    return r.x == left && r.right() == right && r.bottom() == top;
                });
            if (above != damage_.begin() + static_cast<std::ptrdiff_t>(aboveEnd)) {
                above->height = bottom - above->y;
            } else {
                damage_.push_back({left, top, right - left, bottom - top});
            }
        }
    }
}

void FrameRenderer::mergeDamage() {
    if (damage_.size() > kMostRectsToSort) {
        gatherOnCells();
        return;
    }
    // Rectangles that touch are drawn as one when that draws no more than a fifth extra.
    std::vector<Rect> merged;
    for (Rect r : damage_) {
        for (bool grew = true; grew;) {
            grew = false;
            for (std::size_t i = 0; i < merged.size(); ++i) {
                const Rect u = merged[i].united(r);
                if (holds(merged[i], r) || holds(r, merged[i]) ||
                    (touching(merged[i], r) &&
                     area(u) <= 1.2 * (area(merged[i]) + area(r) - area(overlap(merged[i], r))))) {
                    r = u;
                    merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(i));
                    grew = true;
                    break;
                }
            }
        }
        merged.push_back(r);
    }
    while (merged.size() > kMostRects) {
        std::size_t bestI = 0, bestJ = 1;
        double bestGrowth = 1e300;
        for (std::size_t i = 0; i < merged.size(); ++i) {
            for (std::size_t j = i + 1; j < merged.size(); ++j) {
                const double growth =
                    area(merged[i].united(merged[j])) - area(merged[i]) - area(merged[j]);
                if (growth < bestGrowth) {
                    bestGrowth = growth;
                    bestI = i;
                    bestJ = j;
                }
            }
        }
        merged[bestI] = merged[bestI].united(merged[bestJ]);
        merged.erase(merged.begin() + static_cast<std::ptrdiff_t>(bestJ));
    }
    // Threads draw the rectangles at once, so they must not overlap; merging may have left two
    // that do, and then the grid sorts them out.
    for (std::size_t i = 0; i < merged.size(); ++i) {
        for (std::size_t j = i + 1; j < merged.size(); ++j) {
            if (!overlap(merged[i], merged[j]).empty()) {
                gatherOnCells();
                return;
            }
        }
    }
    damage_ = std::move(merged);
}

// Looks down through the items from the top: one whose pixels here all lie under an opaque
// area of something above it is not drawn, nor the ground under an area that covers it all.
void FrameRenderer::paint(const Rect& part, Painter& p) const {
    const std::vector<DrawItem>& items = next_.items;
    p.visible.assign(items.size(), 0);
    p.covers.clear();
    auto hidden = [&p](const Rect& r) {
        return std::any_of(p.covers.begin(), p.covers.end(),
                           [&r](const Rect& c) { return holds(c, r); });
    };
    for (std::size_t i = items.size(); i-- > 0;) {
        const DrawItem& item = items[i];
        const Rect here = overlap(item.bounds, part);
        if (here.empty()) {
            continue;
        }
        if (hidden(here)) {
            ++p.skipped;
            continue;
        }
        p.visible[i] = 1;
        const Rect cover = overlap(item.opaque, part);
        if (cover.empty()) {
            continue;
        }
        if (p.covers.size() < kMostCovers) {
            p.covers.push_back(cover);
        } else {
            auto smallest =
                std::min_element(p.covers.begin(), p.covers.end(),
                                 [](const Rect& a, const Rect& b) { return area(a) < area(b); });
            if (area(*smallest) < area(cover)) {
                *smallest = cover;
            }
        }
    }
    Canvas& canvas = p.canvas;
    canvas.resetClip();
    canvas.clipDevice(part);
    if (!hidden(part)) {
        canvas.clearClip(0xffffffff);
    }
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (p.visible[i] == 0) {
            continue;
        }
        const DrawItem& item = items[i];
        Canvas::State st = item.state;
        st.clip = overlap(st.clip, part);
        canvas.setState(st);
        next_.drawItem(canvas, item, p.mask);
        ++p.drawn;
    }
}

}  // namespace engine
