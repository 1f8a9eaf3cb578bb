#pragma once
// Plain geometry for the display tree. The tree scales and translates but never rotates, so a
// transform is a scale per axis plus an offset.

#include <algorithm>
#include <cmath>

namespace engine {

struct Point {
    double x = 0;
    double y = 0;
};

struct Rect {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    bool empty() const { return width <= 0 || height <= 0; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    bool contains(Point p) const { return p.x >= x && p.x < right() && p.y >= y && p.y < bottom(); }
    /// Smallest rectangle holding both; an empty rectangle adds nothing.
    Rect united(const Rect& o) const {
        if (empty()) {
            return o;
        }
        if (o.empty()) {
            return *this;
        }
        const double l = std::min(x, o.x), t = std::min(y, o.y);
        return {l, t, std::max(right(), o.right()) - l, std::max(bottom(), o.bottom()) - t};
    }
};

/// Maps a point p to (p.x * sx + tx, p.y * sy + ty).
struct Transform {
    double sx = 1;
    double sy = 1;
    double tx = 0;
    double ty = 0;

    Point apply(Point p) const { return {p.x * sx + tx, p.y * sy + ty}; }
    Rect apply(const Rect& r) const {
        Point a = apply(Point{r.x, r.y});
        Point b = apply(Point{r.right(), r.bottom()});
        return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    }
    /// This transform applied after `inner`.
    Transform after(const Transform& inner) const {
        return {sx * inner.sx, sy * inner.sy, sx * inner.tx + tx, sy * inner.ty + ty};
    }
    /// The inverse; a zero scale maps everything to the offset's origin.
    Transform inverse() const {
        const double ix = sx != 0 ? 1 / sx : 0, iy = sy != 0 ? 1 / sy : 0;
        return {ix, iy, -tx * ix, -ty * iy};
    }
};

}  // namespace engine
