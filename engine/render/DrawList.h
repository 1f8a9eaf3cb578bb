#pragma once
// A display tree flattened for drawing: its visible shapes, text fields and bitmaps in drawing
// order, each with the device transform, clip and opacity it is drawn with, a digest of what it
// draws, the pixels it may touch and the pixels it hides under opaque colour. Two lists of the
// same tree, one frame apart, tell which pixels changed (a page's new objects that draw what the
// old page's drew, where they drew it, change nothing); the opaque areas tell what need not be
// drawn at all.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/BitmapData.h"
#include "engine/display/DisplayObject.h"
#include "engine/display/Geometry.h"
#include "engine/render/Canvas.h"
#include "engine/render/CanvasImage.h"
#include "engine/render/TextRenderer.h"

namespace engine {

class DisplayRenderer;

struct DrawItem {
    enum class Kind { Shape, Text, Bitmap };
    Kind kind = Kind::Shape;
    /// A shape, a text field or a bitmap; valid only while the tree it was listed from stands.
    const DisplayObject* object = nullptr;
    /// A digest of what the object draws in its own units: a shape's commands, a field's glyphs
    /// and colours, a bitmap's pixels (by the picture held below) and size.
    std::uint64_t content = 0;
    /// A bitmap's pixels, held so that no other picture takes their address while the item
    /// may be compared with the next frame's.
    std::shared_ptr<const BitmapData> picture;
    const CanvasImage* image = nullptr;  // a bitmap's pixels as drawn
    Rect local;                          // a bitmap's rectangle in its own units
    // A text field's glyphs, placed (DrawList::glyphs), and its colours.
    std::size_t firstGlyph = 0, glyphCount = 0;
    Rgba color = 0, markColor = 0;
    Canvas::State state;  // device transform, clip and opacity
    Rect bounds;          // whole device pixels it may change, inside the clip
    Rect opaque;          // whole device pixels it paints opaque (may be empty)

    /// content, state and bounds in one number, to find an item's like in another list.
    std::uint64_t key() const;
    /// Draws exactly the same pixels as `other`.
    bool sameAs(const DrawItem& other) const;
};

/// Hidden, fully transparent, or some other object's mask: neither it nor what it holds shows.
bool drawsNothing(const DisplayObject& object);
/// The object's mask rectangle in the coordinates of its parent, when it has a mask.
bool maskInParent(const DisplayObject& object, Rect& out);

/// Whole-pixel rectangles: the overlap (empty when none), and whether `inner` lies in `outer`.
Rect overlap(const Rect& a, const Rect& b);
bool holds(const Rect& outer, const Rect& inner);

struct DrawList {
    std::vector<DrawItem> items;
    std::vector<TextRenderer::GlyphBlit> glyphs;

    /// Draws one item with `canvas`'s clip, which drawing the items in order inside any clip
    /// makes what DisplayRenderer draws there. Reads nothing but the item, the list and the
    /// tree, so threads each with a canvas of its own may draw items of one list at once.
    void drawItem(Canvas& canvas, const DrawItem& item, std::vector<std::uint8_t>& scratch) const;
};

/// Lists what `root` draws on a `width` x `height` canvas whose transform maps stage units
/// to its pixels, as DisplayRenderer::drawOnStage would draw it. `out` is replaced; its glyphs
/// and pictures stay valid until the renderer's glyph cache is next trimmed and its bitmaps
/// next swept.
void listDrawItems(DisplayRenderer& renderer, const DisplayObject& root, const Transform& toDevice,
                   int width, int height, DrawList& out);

}  // namespace engine
