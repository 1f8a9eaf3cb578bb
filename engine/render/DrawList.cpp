/*
 * Flattens a display tree into draw items that can be compared between frames and drawn one by
 * one. listDrawItems builds the starting state from the canvas transform and the root's parent,
 * then Lister walks down the tree with a copy of that state for each level and turns leaves that
 * touch pixels into items with a digest, bounds and opaque area. Equal keys find candidate
 * matches, sameAs confirms them, and drawItem paints an item from what was stored. drawsNothing
 * and maskInParent also serve DisplayRenderer, which keeps the two walks in step.
 */
#include "engine/render/DrawList.h"

#include <algorithm>
#include <cmath>

#include "engine/display/Bitmap.h"
#include "engine/display/Button.h"
#include "engine/display/Container.h"
#include "engine/display/Shape.h"
#include "engine/display/TextField.h"
#include "engine/render/DisplayRenderer.h"

namespace engine {

namespace {

/// The whole pixels a device rectangle touches, with one more all round: anti-aliasing and
/// smoothing never reach further.
Rect touchedPixels(const Rect& d) {
    // A span from 10.3 to 20.6 becomes 9 to 22: rounding outward gives 10 and 21, then one pixel
    // is added on each side.
    const double x0 = std::floor(d.x) - 1, y0 = std::floor(d.y) - 1;
    return {x0, y0, std::ceil(d.right()) + 1 - x0, std::ceil(d.bottom()) + 1 - y0};
}

/// The whole pixels lying entirely inside a device rectangle.
Rect innerPixels(double x0, double y0, double x1, double y1) {
    // Rounds inward: a span from 10.3 to 20.6 keeps 11 to 20, and one from 10.3 to 10.9 holds no
    // whole pixel, so the result is empty.
    const double l = std::ceil(x0), t = std::ceil(y0), r = std::floor(x1), b = std::floor(y1);
    return r > l && b > t ? Rect{l, t, r - l, b - t} : Rect{};
}

/// Digests of drawn content (64-bit FNV-1a over the values' bytes).
class Digest {
  public:
    // Hashes the value's raw bytes, so it suits plain numbers and pointers; padding inside a
    // struct would bring in stray bytes. Rect has its own overload, which goes field by field.
    template <typename T>
    Digest& add(const T& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof value; ++i) {
            h_ = (h_ ^ bytes[i]) * 0x100000001b3ull;
        }
        return *this;
    }
    Digest& add(const Rect& r) { return add(r.x).add(r.y).add(r.width).add(r.height); }
    std::uint64_t value() const { return h_; }

  private:
    std::uint64_t h_ = 0xcbf29ce484222325ull;
};

std::uint64_t shapeDigest(const Shape& shape) {
    Digest d;
    for (const ShapeCommand& c : shape.commands()) {
        d.add(static_cast<int>(c.kind)).add(c.rect).add(c.cornerRadius).add(c.strokeColor);
        d.add(c.strokeWidth).add(static_cast<int>(c.fill.kind)).add(c.fill.color);
        d.add(c.fill.angleDegrees);
        for (const GradientStop& s : c.fill.stops) {
            d.add(s.offset).add(s.color);
        }
    }
    // The closing letter, 's' here and 't' for text fields, keeps a shape and a field apart even
    // when the bytes before it are the same.
    return d.add('s').value();
}

// Hashes the laid-out glyphs rather than the string, so a new layout with the same glyphs, places,
// size and colours counts as no change.
std::uint64_t fieldDigest(const TextLayout& layout, const TextFormat& format) {
    Digest d;
    d.add(layout.size).add(format.color).add(format.markColor);
    for (const PlacedGlyph& g : layout.glyphs) {
        d.add(g.face).add(g.glyph).add(g.x).add(g.y).add(g.mark);
    }
    return d.add('t').value();
}

/// The whole pixels placed glyphs cover inside a clip.
Rect glyphBounds(const TextRenderer::GlyphBlit* glyphs, std::size_t count, const Rect& clip) {
    if (count == 0) {
        return {};
    }
    // The edges start reversed so that glyphs set them: in a clip from 0 to 100, a glyph from 10
    // to 18 turns 100 and 0 into 10 and 18.
    double x0 = clip.right(), y0 = clip.bottom(), x1 = clip.x, y1 = clip.y;
    for (std::size_t i = 0; i < count; ++i) {
        const TextRenderer::GlyphBlit& b = glyphs[i];
        x0 = std::min(x0, double(b.x));
        y0 = std::min(y0, double(b.y));
        x1 = std::max(x1, double(b.x + b.bitmap->width));
        y1 = std::max(y1, double(b.y + b.bitmap->height));
    }
    return overlap({x0, y0, x1 - x0, y1 - y0}, clip);
}

double area(const Rect& r) {
    return r.empty() ? 0 : r.width * r.height;
}

bool drawnOpaque(double alpha) {
    // As the canvas rounds a colour's opacity times the drawing's.
    return static_cast<unsigned>(255 * alpha + 0.5) >= 255;
}

bool opaquePaint(const Paint& paint) {
    switch (paint.kind) {
        case Paint::Kind::Solid:
            return (paint.color & 0xff) == 0xff;
        case Paint::Kind::LinearGradient:
            // Colours between stops are blends of them, so a single see-through stop rules out the
            // whole fill.
            return !paint.stops.empty() &&
                   std::all_of(paint.stops.begin(), paint.stops.end(),
                               [](const GradientStop& s) { return (s.color & 0xff) == 0xff; });
        case Paint::Kind::None:
            break;
    }
    return false;
}

/// The largest area a shape paints opaque: a plain rectangle's inside, or the wider of a
/// rounded rectangle's two bands between its corners. Ellipses count for nothing.
Rect shapeOpaque(const Shape& shape, const Canvas::State& st) {
    Rect best;
    if (!drawnOpaque(st.alpha)) {
        return best;
    }
    for (const ShapeCommand& c : shape.commands()) {
        if (c.kind == ShapeCommand::Kind::Ellipse || c.rect.empty() || !opaquePaint(c.fill)) {
            continue;
        }
        const Rect d = st.transform.apply(c.rect);
        double rx = 0, ry = 0;
        if (c.kind == ShapeCommand::Kind::RoundRect) {
            // The radius is scaled to device pixels and held to half the side. Unscaled, a 100 x
            // 40 rectangle with radius 10 gives bands of 100 x 20 and 80 x 40, and the second wins
            // with 3200 pixels against 2000.
            rx = std::min(std::max(0.0, c.cornerRadius * std::abs(st.transform.sx)), d.width / 2);
            ry = std::min(std::max(0.0, c.cornerRadius * std::abs(st.transform.sy)), d.height / 2);
            if (rx <= 0 || ry <= 0) {
                rx = ry = 0;
            }
        }
        for (const Rect& band : {innerPixels(d.x, d.y + ry, d.right(), d.bottom() - ry),
                                 innerPixels(d.x + rx, d.y, d.right() - rx, d.bottom())}) {
            // Pixels outside the clip are not painted, so counting them as opaque would hide
            // things that still show there.
            const Rect inside = overlap(band, st.clip);
            if (area(inside) > area(best)) {
                best = inside;
            }
        }
    }
    return best;
}

class Lister {
  public:
    Lister(DisplayRenderer& renderer, int width, int height, DrawList& out)
        : renderer_(renderer), width_(width), height_(height), out_(out) {}

    // The state is taken by value, so what one child does to its transform, clip or alpha never
    // reaches its siblings. As in DisplayRenderer::draw, the mask is applied before the object's
    // own transform.
    void visit(const DisplayObject& o, Canvas::State st) {
        if (drawsNothing(o)) {
            return;
        }
        if (Rect cut; maskInParent(o, cut)) {
            st.clip = Canvas::narrowClip(st.clip, st.transform.apply(cut), width_, height_);
        }
        st.transform = st.transform.after(o.localTransform());
        st.alpha = std::clamp(st.alpha * o.alpha(), 0.0, 1.0);
        if (st.alpha <= 0 || st.clip.empty()) {
            return;
        }
        if (const Container* container = o.asContainer()) {
            for (const DisplayObjectPtr& child : container->children()) {
                visit(*child, st);
            }
        } else if (const auto* button = dynamic_cast<const Button*>(&o)) {
            visit(button->currentState(), st);
        } else {
            addLeaf(o, st);
        }
    }

  private:
    void addLeaf(const DisplayObject& o, const Canvas::State& st) {
        // An item whose bounds stay empty, as for a field without text or a bitmap with no pixels
        // yet, is dropped at the end.
        DrawItem item;
        item.object = &o;
        item.state = st;
        if (const auto* shape = dynamic_cast<const Shape*>(&o)) {
            item.kind = DrawItem::Kind::Shape;
            item.content = shapeDigest(*shape);
            item.bounds = overlap(touchedPixels(st.transform.apply(shape->localBounds())), st.clip);
            item.opaque = shapeOpaque(*shape, st);
        } else if (const auto* field = dynamic_cast<const TextField*>(&o)) {
            item.kind = DrawItem::Kind::Text;
            if (renderer_.text() && !field->text().empty()) {
                item.content = fieldDigest(renderer_.text()->layoutFor(*field), field->format());
                item.color = field->format().color;
                item.markColor = field->format().markColor;
                // All fields share one glyph vector, so an item keeps an index and a count; a
                // pointer would dangle when a later field makes the vector grow.
                item.firstGlyph = out_.glyphs.size();
                renderer_.text()->placeField(*field, st.transform, st.clip, out_.glyphs);
                item.glyphCount = out_.glyphs.size() - item.firstGlyph;
                item.bounds = glyphBounds(&out_.glyphs[item.firstGlyph], item.glyphCount, st.clip);
            }
        } else if (const auto* bitmap = dynamic_cast<const Bitmap*>(&o)) {
            item.kind = DrawItem::Kind::Bitmap;
            const auto pixels = renderer_.pixelsFor(*bitmap, st.transform);
            if (const CanvasImage* image = renderer_.preparedImage(pixels)) {
                item.picture = pixels;
                item.image = image;
                item.local = bitmap->localBounds();
                const Rect d = st.transform.apply(bitmap->localBounds());
                // The picture is hashed by address, not by its pixels, which is why the item must
                // also hold a share in it.
                item.content = Digest().add(item.picture.get()).add(bitmap->localBounds()).value();
                item.bounds = overlap(touchedPixels(d), st.clip);
                if (image->opaque() && drawnOpaque(st.alpha)) {
                    item.opaque = overlap(innerPixels(d.x, d.y, d.right(), d.bottom()), st.clip);
                }
            }
        }
        if (!item.bounds.empty()) {
            out_.items.push_back(std::move(item));
        }
    }

    DisplayRenderer& renderer_;
    int width_, height_;
    DrawList& out_;
};

bool sameTransform(const Transform& a, const Transform& b) {
    return a.sx == b.sx && a.sy == b.sy && a.tx == b.tx && a.ty == b.ty;
}

bool sameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

}  // namespace

bool drawsNothing(const DisplayObject& o) {
    return !o.visible() || o.alpha() <= 0 || o.isMask();
}

// The mask's stage rectangle in the coordinates of the object's parent, where the canvas's
// transform stands when the object is drawn.
bool maskInParent(const DisplayObject& o, Rect& out) {
    Rect stageCut;
    if (!o.maskStageBounds(stageCut)) {
        return false;
    }
    const DisplayObject* parent = o.parent();
    // For a parent scaled by 2 and shifted by 20, a mask at stage x 100 and 50 wide becomes x 40
    // and 25 wide. Without a parent the stage rectangle serves as it is.
    out = parent != nullptr ? parent->stageTransform().inverse().apply(stageCut) : stageCut;
    return true;
}

// Different items can share a key, so a match found by it must still be confirmed with sameAs.
std::uint64_t DrawItem::key() const {
    const Transform& t = state.transform;
    return Digest()
        .add(content)
        .add(t.sx)
        .add(t.sy)
        .add(t.tx)
        .add(t.ty)
        .add(state.clip)
        .add(state.alpha)
        .add(bounds)
        .value();
}

// The object pointer is left out on purpose of the comparison, so a new object that draws the same
// thing in the same place matches the old one.
bool DrawItem::sameAs(const DrawItem& o) const {
    return content == o.content && picture == o.picture && state.alpha == o.state.alpha &&
           sameTransform(state.transform, o.state.transform) &&
           sameRect(state.clip, o.state.clip) && sameRect(bounds, o.bounds);
}

Rect overlap(const Rect& a, const Rect& b) {
    const double l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    const double r = std::min(a.right(), b.right()), bt = std::min(a.bottom(), b.bottom());
    // Rectangles that only share an edge do not overlap: 0 to 10 and 10 to 20 give l = r = 10,
    // hence an empty result.
    return r > l && bt > t ? Rect{l, t, r - l, bt - t} : Rect{};
}

bool holds(const Rect& outer, const Rect& inner) {
    return !outer.empty() && inner.x >= outer.x && inner.y >= outer.y &&
           inner.right() <= outer.right() && inner.bottom() <= outer.bottom();
}

void DrawList::drawItem(Canvas& canvas, const DrawItem& item,
                        std::vector<std::uint8_t>& scratch) const {
    switch (item.kind) {
        case DrawItem::Kind::Shape:
            // The cast relies on addLeaf, which lists an item of this kind only after checking
            // that the object is a Shape. The caller must already have set the item's transform,
            // alpha and clip on the canvas.
            canvas.drawCommands(static_cast<const Shape*>(item.object)->commands());
            break;
        case DrawItem::Kind::Text:
            TextRenderer::drawGlyphs(canvas, glyphs.data() + item.firstGlyph, item.glyphCount,
                                     item.color, item.markColor, scratch);
            break;
        case DrawItem::Kind::Bitmap:
            // Smoothing is always on here, as in DisplayRenderer with Smoothing::Always, whatever
            // the bitmap's own flag says.
            canvas.drawImage(*item.image, item.local, true);
            break;
    }
}

void listDrawItems(DisplayRenderer& renderer, const DisplayObject& root, const Transform& toDevice,
                   int width, int height, DrawList& out) {
    out.items.clear();
    out.glyphs.clear();
    if (!root.visibleOnStage()) {
        return;
    }
    Canvas::State st;
    st.transform = toDevice;
    st.clip = {0, 0, double(width), double(height)};
    if (const DisplayObject* parent = root.parent()) {
        // The parent's transform acts first and the device's last: under a device scale of 2, a
        // parent placed at x 30 puts its origin at pixel 60.
        st.transform = st.transform.after(parent->stageTransform());
        st.alpha = std::clamp(parent->stageAlpha(), 0.0, 1.0);
    }
    Lister(renderer, width, height, out).visit(root, st);
}

}  // namespace engine
