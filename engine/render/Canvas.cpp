/*
 * Draws shapes, images and coverage masks on the CPU into premultiplied 32-bit pixels with alpha
 * in the top byte. A shape's rectangle goes through the transform to device pixels, makeSource
 * turns its paint into a colour or gradient table, fillDeviceRect or fillSpans works out how much
 * of each pixel is covered, and blendRow writes the result. Images and masks blend in loops of
 * their own. The row loops check no bounds but rely on the clip, whose edges are whole pixels
 * within the canvas. Scratch buffers are members, so two threads cannot draw through one canvas at
 * once.
 */
#include "engine/render/Canvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

#include "engine/render/PixelOps.h"

namespace engine {

namespace {

// Each pixel row is sampled at 16 heights, so curved edges get vertical coverage in steps of 1/16;
// horizontally it is exact.
constexpr int kSubRows = 16;
constexpr float kSubRowWeight = 1.0f / kSubRows;

/// A rectangle with elliptical corners, in device pixels. Ellipses are the case rx = w/2, ry = h/2.
struct RoundBox {
    double x0, y0, x1, y1, rx, ry;
    bool valid() const { return x1 > x0 && y1 > y0; }
};

// Keeps the radii within half the box: a 10 wide box asked for rx 8 gets 5. One radius of zero
// squares off both, so later code may test rx alone.
RoundBox makeBox(double x0, double y0, double x1, double y1, double rx, double ry) {
    RoundBox b{x0, y0, x1, y1, std::max(0.0, rx), std::max(0.0, ry)};
    b.rx = std::min(b.rx, (x1 - x0) / 2);
    b.ry = std::min(b.ry, (y1 - y0) / 2);
    if (b.rx <= 0 || b.ry <= 0) {
        b.rx = b.ry = 0;
    }
    return b;
}

// Finds the part of the box crossed by the horizontal line at y, false when there is none. The top
// edge belongs to the box and the bottom does not.
bool boxSpan(const RoundBox& b, double y, double& left, double& right) {
    if (y < b.y0 || y >= b.y1) {
        return false;
    }
    double inset = 0;
    if (b.ry > 0) {
        double dy = 0;
        if (y < b.y0 + b.ry) {
            dy = (b.y0 + b.ry - y) / b.ry;
        } else if (y > b.y1 - b.ry) {
            dy = (y - (b.y1 - b.ry)) / b.ry;
        }
        // The ellipse equation solved for x: with rx and ry 10 and y 4 below the top, dy is 0.6,
        // the root 0.8 and the inset 2.
        inset = b.rx * (1 - std::sqrt(std::max(0.0, 1 - dy * dy)));
    }
    left = b.x0 + inset;
    right = b.x1 - inset;
    return right > left;
}

struct Ring {
    RoundBox outer;
    RoundBox inner;
};

}  // namespace

/// Where the colour of each pixel comes from: one premultiplied colour, or a gradient table
/// indexed by a parameter that is linear in device x and y.
struct Canvas::Source {
    bool gradient = false;
    std::uint32_t color = 0;
    std::array<std::uint32_t, 256> table{};
    double a = 0, b = 0, c = 0;  // t = a * x + b * y + c at a pixel centre

    // Rounds to the nearest entry and holds the end colours outside 0 to 1: t 0.5 reads entry 128,
    // t 1.3 entry 255.
    std::uint32_t at(double t) const {
        const int i = static_cast<int>(t * 255 + 0.5);
        return table[static_cast<std::size_t>(std::clamp(i, 0, 255))];
    }
};

Canvas::Canvas(int width, int height) {
    resize(width, height);
}

// An owning canvas must point data_ at its own copy of the pixels. A view has none of its own, so
// its copy is another view of the same target.
Canvas::Canvas(const Canvas& o)
    : width_(o.width_),
      height_(o.height_),
      pixels_(o.pixels_),
      coverage_(o.coverage_),
      state_(o.state_),
      saved_(o.saved_) {
    data_ = pixels_.empty() ? o.data_ : pixels_.data();
}

Canvas& Canvas::operator=(const Canvas& o) {
    if (this != &o) {
        // The copy constructor sets data_ properly; copying member by member would leave it
        // pointing into the other canvas.
        Canvas copy(o);
        *this = std::move(copy);
    }
    return *this;
}

// A canvas with its own state, clip and scratch that draws into the target's pixels. The target
// must outlive it and must not be resized meanwhile.
Canvas Canvas::viewOf(Canvas& target) {
    Canvas view(0, 0);
    view.width_ = target.width_;
    view.height_ = target.height_;
    view.data_ = target.data_;
    view.coverage_.assign(static_cast<std::size_t>(view.width_) + 2, 0.0f);
    view.resetClip();
    return view;
}

// Pixels become transparent, and the state and saved stack are dropped with their old clips.
// Negative sizes count as zero.
void Canvas::resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pixels_.assign(static_cast<std::size_t>(width_) * height_, 0);
    data_ = pixels_.data();
    // Two entries more than a row: a span ending at the right edge writes steps at width_ and
    // width_ + 1.
    coverage_.assign(static_cast<std::size_t>(width_) + 2, 0.0f);
    saved_.clear();
    state_ = State{};
    resetClip();
}

// Narrowing the given clip by itself rounds its edges to whole pixels and cuts it to this canvas.
void Canvas::setState(const State& s) {
    state_ = s;
    clipDevice(s.clip);
}

void Canvas::save() {
    saved_.push_back(state_);
}

void Canvas::restore() {
    if (!saved_.empty()) {
        state_ = saved_.back();
        saved_.pop_back();
    }
}

void Canvas::resetClip() {
    state_.clip = {0, 0, double(width_), double(height_)};
}

void Canvas::clipDevice(const Rect& r) {
    state_.clip = narrowClip(state_.clip, r, width_, height_);
}

Rect Canvas::narrowClip(const Rect& clip, const Rect& r, int width, int height) {
    const double l = std::max(std::floor(r.x), std::max(0.0, clip.x));
    const double t = std::max(std::floor(r.y), std::max(0.0, clip.y));
    const double rr = std::min(std::ceil(r.right()), std::min(double(width), clip.right()));
    const double b = std::min(std::ceil(r.bottom()), std::min(double(height), clip.bottom()));
    return {l, t, std::max(0.0, rr - l), std::max(0.0, b - t)};
}

void Canvas::setAlpha(double a) {
    state_.alpha = std::clamp(a, 0.0, 1.0);
}

// Overwrites rather than blends, and heeds neither the clip nor the state's alpha.
void Canvas::clear(Rgba color) {
    pixel::fill(data_, static_cast<std::size_t>(width_) * height_, pixel::premultiply(color, 1));
}

void Canvas::clearClip(Rgba color) {
    const std::uint32_t c = pixel::premultiply(color, 1);
    const int x0 = static_cast<int>(state_.clip.x), x1 = static_cast<int>(state_.clip.right());
    const int y0 = static_cast<int>(state_.clip.y), y1 = static_cast<int>(state_.clip.bottom());
    for (int y = y0; y < y1; ++y) {
        pixel::fill(data_ + static_cast<std::size_t>(y) * width_ + x0,
                    static_cast<std::size_t>(x1 - x0), c);
    }
}

// `box` is in local coordinates, before the transform, so a gradient moves and scales with its
// shape. The state's alpha goes into the colours here, which leaves only coverage to blendRow.
Canvas::Source Canvas::makeSource(const Rect& box, const Paint& paint) const {
    Source s;
    if (paint.kind != Paint::Kind::LinearGradient || paint.stops.empty()) {
        s.color = pixel::premultiply(paint.color, state_.alpha);
        return s;
    }
    std::vector<GradientStop> stops = paint.stops;
    // A stable sort keeps stops of equal offset in their given order, which makes a hard edge: red
    // then blue at 0.5 turns from one to the other there.
    std::stable_sort(stops.begin(), stops.end(), [](const GradientStop& x, const GradientStop& y) {
        return x.offset < y.offset;
    });
    auto channel = [](Rgba c, int shift) { return double((c >> shift) & 0xff); };
    for (int i = 0; i < 256; ++i) {
        const double t = i / 255.0;
        std::size_t k = 0;
        while (k < stops.size() && stops[k].offset < t) {
            ++k;
        }
        Rgba c;
        if (k == 0) {
            c = stops.front().color;
        } else if (k == stops.size()) {
            c = stops.back().color;
        } else {
            const GradientStop& p = stops[k - 1];
            const GradientStop& q = stops[k];
            const double span = q.offset - p.offset;
            const double f = span > 0 ? (t - p.offset) / span : 1;
            c = 0;
            for (int shift = 0; shift < 32; shift += 8) {
                // Mixes straight colours and premultiplies after. With channel values 0 and 200 at
                // offsets 0 and 1, entry 64 has f 0.251 and comes out 50.
                const double v = channel(p.color, shift) * (1 - f) + channel(q.color, shift) * f;
                c |= static_cast<Rgba>(std::lround(v)) << shift;
            }
        }
        s.table[static_cast<std::size_t>(i)] = pixel::premultiply(c, state_.alpha);
    }
    // The gradient runs across the box along the angle: its two ends are the box corners that
    // project furthest apart on that direction.
    const double rad = paint.angleDegrees * M_PI / 180.0;
    // cos(90 degrees) is 6e-17, not 0: snap it, so that vertical and horizontal gradients take
    // the one-colour-per-row and one-colour-per-column paths.
    auto snap = [](double v) { return std::abs(v) < 1e-12 ? 0.0 : v; };
    const double dx = snap(std::cos(rad)), dy = snap(std::sin(rad));
    double lo = 1e300, hi = -1e300;
    for (double cx : {box.x, box.right()}) {
        for (double cy : {box.y, box.bottom()}) {
            lo = std::min(lo, cx * dx + cy * dy);
            hi = std::max(hi, cx * dx + cy * dy);
        }
    }
    // Range and scales are held off zero, so a box of no extent or a flattened transform never
    // divides by zero.
    const double range = hi - lo > 1e-9 ? hi - lo : 1e-9;
    const Transform& t = state_.transform;
    const double sx = t.sx != 0 ? t.sx : 1e-9, sy = t.sy != 0 ? t.sy : 1e-9;
    s.gradient = true;
    // Undoes the transform inside the formula, so t comes straight from device coordinates. For a
    // box from x 10 to 110 at angle 0, scale 2 and no offset, a is 1/200 and c is -0.1; device x
    // 120 is local 60 and gives t 0.5.
    s.a = dx / (sx * range);
    s.b = dy / (sy * range);
    s.c = (-dx * t.tx / sx - dy * t.ty / sy - lo) / range;
    return s;
}

// Blends pixels x0 up to but not including x1, already cut to the clip by the caller. With
// `coverage` null the run has the weight `constant`; otherwise coverage is indexed by canvas x and
// `constant` is not used.
void Canvas::blendRow(int y, int x0, int x1, const float* coverage, float constant,
                      const Source& src) {
    if (x1 <= x0) {
        return;
    }
    std::uint32_t* row = data_ + static_cast<std::size_t>(y) * width_;
    if (!src.gradient || src.a == 0) {
        const std::uint32_t color = src.gradient ? src.at(src.b * (y + 0.5) + src.c) : src.color;
        if (coverage == nullptr) {
            const auto f = pixel::widen(static_cast<std::uint32_t>(constant * 255 + 0.5f));
            // A weight of 256 means whole cover; under an opaque colour the old pixels do not
            // matter, so the run is simply filled.
            if (f >= 256 && (color >> 24) == 255) {
                pixel::fill(row + x0, static_cast<std::size_t>(x1 - x0), color);
                return;
            }
            const std::uint32_t c = f >= 256 ? color : pixel::scale(color, f);
            for (int x = x0; x < x1; ++x) {
                row[x] = pixel::over(row[x], c);
            }
            return;
        }
        for (int x = x0; x < x1; ++x) {
            const float cv = coverage[x];
            // Coverage within about half a step of 0 or 255 counts as none or whole, so float
            // error in the running sum leaves no marks.
            if (cv <= 0.002f) {
                continue;
            }
            const std::uint32_t c =
                cv >= 0.998f
                    ? color
                    : pixel::scale(color,
                                   pixel::widen(static_cast<std::uint32_t>(cv * 255 + 0.5f)));
            row[x] = pixel::over(row[x], c);
        }
        return;
    }
    // The parameter is worked out at each pixel rather than stepped along the row, so that it
    // does not depend on where the row starts (a clip's edge).
    const double rowT = src.b * (y + 0.5) + src.c;
    const auto f = pixel::widen(static_cast<std::uint32_t>(constant * 255 + 0.5f));
    for (int x = x0; x < x1; ++x) {
        std::uint32_t c = src.at(src.a * (x + 0.5) + rowT);
        if (coverage != nullptr) {
            const float cv = coverage[x];
            if (cv <= 0.002f) {
                continue;
            }
            if (cv < 0.998f) {
                c = pixel::scale(c, pixel::widen(static_cast<std::uint32_t>(cv * 255 + 0.5f)));
            }
        } else if (f < 256) {
            c = pixel::scale(c, f);
        }
        row[x] = (c >> 24) == 255 ? c : pixel::over(row[x], c);
    }
}

// Weights each pixel by the exact area covered, its width share times its height share. Cutting to
// the clip adds no soft edges, since clip edges are whole pixels.
void Canvas::fillDeviceRect(double x0, double y0, double x1, double y1, const Source& src) {
    const Rect& clip = state_.clip;
    x0 = std::max(x0, clip.x);
    y0 = std::max(y0, clip.y);
    x1 = std::min(x1, clip.right());
    y1 = std::min(y1, clip.bottom());
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    const int ix0 = static_cast<int>(std::floor(x0)), ix1 = static_cast<int>(std::ceil(x1));
    const int iy0 = static_cast<int>(std::floor(y0)), iy1 = static_cast<int>(std::ceil(y1));
    for (int y = iy0; y < iy1; ++y) {
        const auto cy = static_cast<float>(std::min(y + 1.0, y1) - std::max(double(y), y0));
        // Both sides fall in one pixel, so its width is taken at once; the left and right steps
        // below would blend it twice.
        if (ix1 - ix0 == 1) {
            blendRow(y, ix0, ix1, nullptr, static_cast<float>(x1 - x0) * cy, src);
            continue;
        }
        // From 2.25 to 5.5, pixel 2 gets 0.75, pixels 3 and 4 are whole and pixel 5 gets 0.5. With
        // two columns the middle run is empty.
        const auto left = static_cast<float>(ix0 + 1 - x0);
        const auto right = static_cast<float>(x1 - (ix1 - 1));
        blendRow(y, ix0, ix0 + 1, nullptr, left * cy, src);
        blendRow(y, ix0 + 1, ix1 - 1, nullptr, cy, src);
        blendRow(y, ix1 - 1, ix1, nullptr, right * cy, src);
    }
}

// Fills a shape given as a function that returns up to two spans for a height. `top` and `bottom`
// only choose the pixel rows; the function decides where the shape ends. coverage_ must be all
// zero on entry, and is again on return.
void Canvas::fillSpans(double top, double bottom, SpanFn spanFn, const void* shape,
                       const Source& src) {
    const Rect& clip = state_.clip;
    // Coverage is summed over the spans as they lie on the canvas, whatever the clip, and only
    // the blending keeps inside the clip: a pixel then gets the same value drawn under any clip
    // that holds it, so redrawing part of a picture matches drawing all of it.
    const double cl = 0, cr = width_;
    const int y0 = static_cast<int>(std::max(clip.y, std::floor(top)));
    const int y1 = static_cast<int>(std::min(clip.bottom(), std::ceil(bottom)));
    float* acc = coverage_.data();
    const int limit = width_ + 2;
    const int clipLeft = static_cast<int>(clip.x);
    const int clipRight = static_cast<int>(clip.right());
    auto blendInClip = [&](int y, int from, int to, const float* coverage) {
        from = std::max(from, clipLeft);
        to = std::min(to, clipRight);
        if (to > from) {
            blendRow(y, from, to, coverage, 1, src);
        }
    };
    // Where one span (the first or the second of each sub-row) leaves coverage in `acc`:
    // [lo, hi), of which [fullLo, fullHi) is covered whole by every sub-row.
    struct Run {
        int lo, hi, fullLo, fullHi;
    };
    // Turns a run's coverage steps into coverage, blends it, and leaves `acc` zero again.
    // Inside the whole part no span starts or ends, so the running sum holds at one there
    // and only the edge pixels need summing.
    auto blendRun = [&](int y, const Run& run) {
        float sum = 0;
        // The short way needs whole pixels between the edges, or the parts summed would overlap.
        // The left sum includes fullLo, because the second half of a start step can land there.
        if (run.fullHi - run.fullLo > 2) {
            for (int x = run.lo; x <= run.fullLo; ++x) {
                sum += acc[x];
                acc[x] = std::clamp(sum, 0.0f, 1.0f);
            }
            for (int x = run.fullHi; x < run.hi; ++x) {
                sum += acc[x];
                acc[x] = std::clamp(sum, 0.0f, 1.0f);
            }
            blendInClip(y, run.lo, run.fullLo, acc);
            blendInClip(y, run.fullLo, run.fullHi, nullptr);
            blendInClip(y, run.fullHi, run.hi, acc);
            // Clears what lies outside the clip too; steps left behind would add to the next row's
            // coverage.
            std::fill(acc + run.lo, acc + run.fullLo + 1, 0.0f);
            std::fill(acc + run.fullHi, acc + run.hi, 0.0f);
            return;
        }
        for (int x = run.lo; x < run.hi; ++x) {
            sum += acc[x];
            acc[x] = std::clamp(sum, 0.0f, 1.0f);
        }
        blendInClip(y, run.lo, run.hi, acc);
        std::fill(acc + run.lo, acc + run.hi, 0.0f);
    };
    for (int y = y0; y < y1; ++y) {
        // Starting values that the first span replaces through min and max; an untouched run keeps
        // hi below lo.
        Run runs[2] = {{limit, 0, 0, limit}, {limit, 0, 0, limit}};
        int count = -1;  // spans per sub-row, when all sub-rows have the same number
        for (int s = 0; s < kSubRows; ++s) {
            const double yy = y + (s + 0.5) / kSubRows;
            Span spans[2];
            const int n = spanFn(shape, yy, spans);
            int drawn = 0;
            for (int k = 0; k < n; ++k) {
                const double l = std::max(spans[k].left, cl), r = std::min(spans[k].right, cr);
                if (r <= l) {
                    continue;
                }
                // Coverage as a running sum: each span end adds its step split between the
                // pixel it falls in and the next, so one prefix sum gives exact coverage.
                const int il = static_cast<int>(l), ir = static_cast<int>(r);
                const auto fl = static_cast<float>(l - il), fr = static_cast<float>(r - ir);
                // For l 2.25 and r 5.5, in units of one sub-row, the steps are +0.75 at 2, +0.25
                // at 3, -0.5 at 5 and -0.5 at 6; their running sum gives pixels 2 to 6 the values
                // 0.75, 1, 1, 0.5 and 0.
                acc[il] += kSubRowWeight * (1 - fl);
                acc[il + 1] += kSubRowWeight * fl;
                acc[ir] -= kSubRowWeight * (1 - fr);
                acc[ir + 1] -= kSubRowWeight * fr;
                Run& run = runs[drawn++];
                run.lo = std::min(run.lo, il);
                // The end's step reaches pixel ir + 1, so hi is one past that.
                run.hi = std::max(run.hi, ir + 2);
                run.fullLo = std::max(run.fullLo, static_cast<int>(std::ceil(l)));
                run.fullHi = std::min(run.fullHi, ir);
            }
            // 3 marks sub-rows that disagree, as where a shape's top edge crosses the row. drawn
            // is at most 2, so the mark stays once set.
            count = s == 0 ? drawn : (drawn == count ? count : 3);
        }
        if (count == 1 || (count == 2 && runs[0].hi <= runs[1].lo)) {
            // The runs do not share a pixel: each is summed and blended on its own, and the
            // gap between them is not visited.
            for (int k = 0; k < count; ++k) {
                blendRun(y, runs[k]);
            }
            continue;
        }
        // Spans that overlap or come and go within the row are summed as one run, with its whole
        // part given as empty to force the plain sum.
        const int lo = std::min(runs[0].lo, runs[1].lo), hi = std::max(runs[0].hi, runs[1].hi);
        if (hi > lo) {
            blendRun(y, {lo, hi, 0, 0});
        }
    }
}

void Canvas::fillRect(const Rect& r, const Paint& paint) {
    if (paint.kind == Paint::Kind::None || r.empty()) {
        return;
    }
    const Rect d = state_.transform.apply(r);
    fillDeviceRect(d.x, d.y, d.right(), d.bottom(), makeSource(r, paint));
}

// The radii are local lengths scaled per axis, so an uneven transform turns round corners
// elliptical.
void Canvas::roundRect(const Rect& r, double rx, double ry, const Paint& paint) {
    if (paint.kind == Paint::Kind::None || r.empty()) {
        return;
    }
    const Rect d = state_.transform.apply(r);
    const RoundBox box =
        makeBox(d.x, d.y, d.right(), d.bottom(), rx * std::abs(state_.transform.sx),
                ry * std::abs(state_.transform.sy));
    const Source src = makeSource(r, paint);
    if (box.rx == 0) {
        fillDeviceRect(box.x0, box.y0, box.x1, box.y1, src);
        return;
    }
    const SpanFn spans = [](const void* p, double y, Span out[2]) {
        return boxSpan(*static_cast<const RoundBox*>(p), y, out[0].left, out[0].right) ? 1 : 0;
    };
    // Whole pixel rows between the corners are plain rectangle rows; only the corners' rows
    // need sampling.
    const double bandTop = std::ceil(box.y0 + box.ry), bandBottom = std::floor(box.y1 - box.ry);
    if (bandBottom <= bandTop) {
        fillSpans(box.y0, box.y1, spans, &box, src);
        return;
    }
    // With y0 0.5, y1 40.5 and ry 10 the band is rows 11 to 29, with 0 to 10 above and 30 to 40
    // below. No row is painted twice, which a translucent colour would show.
    fillSpans(box.y0, bandTop, spans, &box, src);
    fillDeviceRect(box.x0, bandTop, box.x1, bandBottom, src);
    fillSpans(bandBottom, box.y1, spans, &box, src);
}

// Paints the line centred on the outline: r from 10 to 50 with a width of 4 covers 8 to 12 and 48
// to 52. A width or height of 0 gives a solid bar; negative sizes draw nothing.
void Canvas::strokeRound(const Rect& r, double rx, double ry, double lineWidth, Rgba color) {
    if (lineWidth <= 0 || (color & 0xff) == 0 || r.width < 0 || r.height < 0) {
        return;
    }
    const Rect d = state_.transform.apply(r);
    const double hx = lineWidth * std::abs(state_.transform.sx) / 2;
    const double hy = lineWidth * std::abs(state_.transform.sy) / 2;
    const double drx = rx * std::abs(state_.transform.sx), dry = ry * std::abs(state_.transform.sy);
    Ring ring;
    // The outer radius grows by half the line and the inner shrinks by as much, so the line keeps
    // its thickness round a corner. A radius of 0 stays 0, for square corners.
    ring.outer = makeBox(d.x - hx, d.y - hy, d.right() + hx, d.bottom() + hy,
                         drx > 0 ? drx + hx : 0, dry > 0 ? dry + hy : 0);
    ring.inner = makeBox(d.x + hx, d.y + hy, d.right() - hx, d.bottom() - hy, drx - hx, dry - hy);
    const Source src = makeSource(r, Paint::solid(color));
    const SpanFn spans = [](const void* p, double y, Span out[2]) {
        const Ring& g = *static_cast<const Ring*>(p);
        double ol, orr, il, ir;
        if (!boxSpan(g.outer, y, ol, orr)) {
            return 0;
        }
        // A height that misses the hole gives one span; otherwise there is a strip on each side of
        // it.
        if (!g.inner.valid() || !boxSpan(g.inner, y, il, ir)) {
            out[0] = {ol, orr};
            return 1;
        }
        out[0] = {ol, std::max(ol, il)};
        out[1] = {std::min(orr, ir), orr};
        return 2;
    };
    const RoundBox& o = ring.outer;
    const RoundBox& i = ring.inner;
    // Whole pixel rows where both outlines run straight are two plain strips.
    const double bandTop = std::ceil(std::max(o.y0 + o.ry, i.y0 + i.ry));
    const double bandBottom = std::floor(std::min(o.y1 - o.ry, i.y1 - i.ry));
    if (!i.valid() || bandBottom <= bandTop || i.x0 < o.x0 || i.x1 > o.x1) {
        fillSpans(o.y0, o.y1, spans, &ring, src);
        return;
    }
    fillSpans(o.y0, bandTop, spans, &ring, src);
    fillDeviceRect(o.x0, bandTop, i.x0, bandBottom, src);
    fillDeviceRect(i.x1, bandTop, o.x1, bandBottom, src);
    fillSpans(bandBottom, o.y1, spans, &ring, src);
}

void Canvas::strokeRect(const Rect& r, double lineWidth, Rgba color) {
    strokeRound(r, 0, 0, lineWidth, color);
}

void Canvas::fillRoundRect(const Rect& r, double radius, const Paint& paint) {
    roundRect(r, radius, radius, paint);
}

void Canvas::strokeRoundRect(const Rect& r, double radius, double lineWidth, Rgba color) {
    strokeRound(r, radius, radius, lineWidth, color);
}

void Canvas::fillEllipse(const Rect& r, const Paint& paint) {
    roundRect(r, r.width / 2, r.height / 2, paint);
}

void Canvas::strokeEllipse(const Rect& r, double lineWidth, Rgba color) {
    strokeRound(r, r.width / 2, r.height / 2, lineWidth, color);
}

// Draws in list order. Each outline comes after its fill, because half its width lies over the
// fill's edge.
void Canvas::drawCommands(const std::vector<ShapeCommand>& commands) {
    for (const ShapeCommand& c : commands) {
        const bool stroked = c.strokeWidth > 0 && (c.strokeColor & 0xff) != 0;
        switch (c.kind) {
            case ShapeCommand::Kind::Rect:
                fillRect(c.rect, c.fill);
                if (stroked) {
                    strokeRect(c.rect, c.strokeWidth, c.strokeColor);
                }
                break;
            case ShapeCommand::Kind::RoundRect:
                fillRoundRect(c.rect, c.cornerRadius, c.fill);
                if (stroked) {
                    strokeRoundRect(c.rect, c.cornerRadius, c.strokeWidth, c.strokeColor);
                }
                break;
            case ShapeCommand::Kind::Ellipse:
                fillEllipse(c.rect, c.fill);
                if (stroked) {
                    strokeEllipse(c.rect, c.strokeWidth, c.strokeColor);
                }
                break;
        }
    }
}

// Maps each device pixel's centre back to the source, nearest or bilinear, and blends it by alpha
// and edge coverage. Zero scales are refused before anything is divided by them.
void Canvas::drawImage(const CanvasImage& image, const Rect& dest, bool smoothing) {
    if (image.empty() || dest.empty() || state_.alpha <= 0) {
        return;
    }
    const Transform& t = state_.transform;
    if (t.sx == 0 || t.sy == 0) {
        return;
    }
    const Rect d = t.apply(dest);
    const Rect& clip = state_.clip;
    const double x0 = std::max(d.x, clip.x), x1 = std::min(d.right(), clip.right());
    const double y0 = std::max(d.y, clip.y), y1 = std::min(d.bottom(), clip.bottom());
    if (x1 <= x0 || y1 <= y0) {
        return;
    }
    const int iw = image.width(), ih = image.height();
    // Device pixel centre -> local point -> source pixel coordinate.
    const double du = iw / (dest.width * t.sx), dv = ih / (dest.height * t.sy);
    const double u0 = ((0.5 - t.tx) / t.sx - dest.x) / dest.width * iw;
    const double v0 = ((0.5 - t.ty) / t.sy - dest.y) / dest.height * ih;
    const int ix0 = static_cast<int>(std::floor(x0)), ix1 = static_cast<int>(std::ceil(x1));
    const int iy0 = static_cast<int>(std::floor(y0)), iy1 = static_cast<int>(std::ceil(y1));
    const std::uint32_t* src = image.pixels();
    const auto fullAlpha = static_cast<float>(state_.alpha);
    // Every row samples the same source columns: work them out once.
    const int columns = ix1 - ix0;
    imageColumns_.resize(static_cast<std::size_t>(columns) * 3);
    int firstColumn = iw, lastColumn = 0;
    for (int x = ix0; x < ix1; ++x) {
        std::int32_t* col = &imageColumns_[static_cast<std::size_t>(x - ix0) * 3];
        const double u = u0 + x * du;
        if (smoothing) {
            // Source pixel centres lie at halves, hence the 0.5: u 1.75 becomes 1.25, columns 1
            // and 2 with a weight of 64 in 256 for the second. The clamp repeats edge pixels
            // instead of reading past them.
            const double uu = std::clamp(u - 0.5, 0.0, iw - 1.0);
            col[0] = static_cast<std::int32_t>(uu);
            col[1] = std::min(col[0] + 1, iw - 1);
            col[2] = static_cast<std::int32_t>((uu - col[0]) * 256);
        } else {
            col[0] = col[1] = std::clamp(static_cast<int>(std::floor(u)), 0, iw - 1);
            col[2] = 0;
        }
        // Only the source columns in this range are filled in imageRow_ for each row; the others
        // may hold old values.
        firstColumn = std::min(firstColumn, std::min(col[0], col[1]));
        lastColumn = std::max(lastColumn, std::max(col[0], col[1]));
    }
    if (smoothing) {
        imageRow_.resize(static_cast<std::size_t>(iw));
    }
    // With a single column leftCover is the full width x1 - x0, and the right edge is not drawn.
    const auto leftCover = static_cast<float>(std::min(ix0 + 1.0, x1) - x0);
    const auto rightCover = static_cast<float>(x1 - std::max(ix1 - 1.0, x0));
    for (int y = iy0; y < iy1; ++y) {
        std::uint32_t* row = data_ + static_cast<std::size_t>(y) * width_;
        const float cy = static_cast<float>(std::min(y + 1.0, y1) - std::max(double(y), y0));
        const double v = v0 + y * dv;
        int sy0, sy1;
        std::uint32_t fy = 0;
        if (smoothing) {
            const double vv = std::clamp(v - 0.5, 0.0, ih - 1.0);
            sy0 = static_cast<int>(vv);
            sy1 = std::min(sy0 + 1, ih - 1);
            fy = static_cast<std::uint32_t>((vv - sy0) * 256);
        } else {
            sy0 = sy1 = std::clamp(static_cast<int>(std::floor(v)), 0, ih - 1);
        }
        const std::uint32_t* r0 = src + static_cast<std::size_t>(sy0) * iw;
        if (smoothing) {
            // Blend the two source rows once over the columns used, channels spread apart so
            // that each pixel is then one horizontal blend of two words.
            const std::uint32_t* r1 = src + static_cast<std::size_t>(sy1) * iw;
            std::uint64_t* wide = imageRow_.data();
            if (fy == 0) {
                for (int sx = firstColumn; sx <= lastColumn; ++sx) {
                    wide[sx] = pixel::spread(r0[sx]);
                }
            } else {
                for (int sx = firstColumn; sx <= lastColumn; ++sx) {
                    wide[sx] = pixel::lerpSpread(pixel::spread(r0[sx]), pixel::spread(r1[sx]), fy);
                }
            }
        }
        const std::uint64_t* wide = imageRow_.data();
        // Alpha and the row's vertical cover make one weight; only the first and last columns add
        // a horizontal share.
        const float rowAlpha = fullAlpha * cy;
        const std::int32_t* col = imageColumns_.data();
        auto sample = [&](const std::int32_t* k) {
            return smoothing ? pixel::gather(pixel::lerpSpread(wide[k[0]], wide[k[1]],
                                                               static_cast<std::uint32_t>(k[2])))
                             : r0[k[0]];
        };
        auto blend = [&](int x, std::uint32_t c, float a) {
            if (a < 0.998f) {
                c = pixel::scale(c, pixel::widen(static_cast<std::uint32_t>(a * 255 + 0.5f)));
            }
            row[x] = (c >> 24) == 255 ? c : pixel::over(row[x], c);
        };
        blend(ix0, sample(col), rowAlpha * leftCover);
        if (columns > 1) {
            if (rowAlpha >= 0.998f) {
                for (int x = ix0 + 1; x < ix1 - 1; ++x) {
                    const std::uint32_t c = sample(col + (x - ix0) * 3);
                    row[x] = (c >> 24) == 255 ? c : pixel::over(row[x], c);
                }
            } else {
                for (int x = ix0 + 1; x < ix1 - 1; ++x) {
                    blend(x, sample(col + (x - ix0) * 3), rowAlpha);
                }
            }
            blend(ix1 - 1, sample(col + (columns - 1) * 3), rowAlpha * rightCover);
        }
    }
}

// Tints a mask holding one byte of coverage per pixel, with its corner at device (x, y). The
// transform is not applied, so callers pass final positions; pitch is the mask's bytes per row.
void Canvas::drawCoverage(const std::uint8_t* mask, int mw, int mh, int pitch, int x, int y,
                          Rgba color) {
    if (mask == nullptr || mw <= 0 || mh <= 0) {
        return;
    }
    const std::uint32_t c = pixel::premultiply(color, state_.alpha);
    if (c == 0) {
        return;
    }
    const Rect& clip = state_.clip;
    const int cx0 = std::max(x, static_cast<int>(clip.x));
    const int cx1 = std::min(x + mw, static_cast<int>(clip.right()));
    const int cy0 = std::max(y, static_cast<int>(clip.y));
    const int cy1 = std::min(y + mh, static_cast<int>(clip.bottom()));
    const bool opaque = (c >> 24) == 255;
    for (int py = cy0; py < cy1; ++py) {
        // Shifted by x so that it is indexed by canvas column: at x -3, column 0 reads byte 3 of
        // its mask row.
        const std::uint8_t* m = mask + static_cast<std::ptrdiff_t>(py - y) * pitch - x;
        std::uint32_t* row = data_ + static_cast<std::size_t>(py) * width_;
        for (int px = cx0; px < cx1; ++px) {
            const std::uint32_t cv = m[px];
            if (cv == 0) {
                continue;
            }
            if (cv == 255 && opaque) {
                row[px] = c;
            } else {
                row[px] = pixel::over(row[px], pixel::scale(c, pixel::widen(cv)));
            }
        }
    }
}

// Gives the straight colour, or transparent black outside the canvas.
Rgba Canvas::pixelAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    return pixel::unpremultiply(data_[static_cast<std::size_t>(y) * width_ + x]);
}

// Reads through data_, so a view gives its target's pixels. Shifts put the bytes out as R, G, B, A
// whatever the machine's byte order.
BitmapData Canvas::toBitmapData() const {
    BitmapData out;
    out.width = width_;
    out.height = height_;
    const std::size_t count = static_cast<std::size_t>(width_) * height_;
    out.rgba.resize(count * 4);
    std::uint8_t* d = out.rgba.data();
    for (const std::uint32_t p : std::span(data_, count)) {
        const Rgba c = pixel::unpremultiply(p);
        d[0] = static_cast<std::uint8_t>(c >> 24);
        d[1] = static_cast<std::uint8_t>(c >> 16);
        d[2] = static_cast<std::uint8_t>(c >> 8);
        d[3] = static_cast<std::uint8_t>(c);
        d += 4;
    }
    return out;
}

}  // namespace engine
