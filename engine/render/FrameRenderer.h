#pragma once
// Keeps the picture of a display tree up to date from one frame to the next, redrawing only the
// pixels that changed: each frame the tree is listed (DrawList), compared with the last frame's
// list, and only the rectangles where something appeared, went, moved, changed or changed
// places with what it overlaps are drawn again. Inside them, what lies entirely under an opaque
// rectangle drawn later is skipped, and so is the white ground where something opaque covers it.
// Large areas are cut into bands drawn by several threads at once.
//
// The pixels are exactly those of drawStagePicture() on the same tree: the canvas gives a pixel
// the same value under any clip that holds it.

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/render/Canvas.h"
#include "engine/render/DisplayRenderer.h"
#include "engine/render/DrawList.h"
#include "engine/render/PaintWorkers.h"

namespace engine {

class FrameRenderer {
  public:
    explicit FrameRenderer(DisplayRenderer& renderer);

    /// Brings the picture up to date with `root` on a `width` x `height` canvas, stage units
    /// scaled by scaleX / scaleY. Returns the rectangles (whole device pixels) that were drawn
    /// again: the whole canvas on the first frame, after a change of size or scale, after
    /// invalidate() and when the fonts changed; none when nothing changed.
    const std::vector<Rect>& draw(const DisplayObject& root, int width, int height, double scaleX,
                                  double scaleY);
    /// The next draw() repaints everything (the shown picture was lost).
    void invalidate() { whole_ = true; }

    const Canvas& canvas() const { return canvas_; }
    /// What the last draw() did, counted over the bands it cut its rectangles into: items
    /// drawn, and items it did not draw because they lay wholly under opaque ones.
    std::size_t itemsDrawn() const { return drawn_; }
    std::size_t itemsSkipped() const { return skipped_; }

  private:
    /// What one thread needs to draw a part of the frame.
    struct Painter {
        Canvas canvas{0, 0};             // a view of canvas_
        std::vector<char> visible;       // per item of next_, whether it shows in the part
        std::vector<Rect> covers;        // opaque areas met so far, looking down
        std::vector<std::uint8_t> mask;  // for faded text
        std::size_t drawn = 0, skipped = 0;
    };

    void findDamage();
    void addDamage(const Rect& r);
    void mergeDamage();
    void gatherOnCells();
    void splitIntoParts();
    void paint(const Rect& part, Painter& painter) const;

    DisplayRenderer& renderer_;
    Canvas canvas_{0, 0};
    double scaleX_ = 0, scaleY_ = 0;
    std::uint64_t fontGeneration_ = 0;
    bool whole_ = true;
    DrawList shown_;  // the list of the picture as it stands
    DrawList next_;
    // Scratch for findDamage(): the shown items' keys with their places, sorted; and per shown
    // item, whether a new one matched it.
    std::vector<std::pair<std::uint64_t, std::size_t>> shownAt_;
    std::vector<char> matched_;
    std::vector<Rect> damage_;
    std::vector<char> cells_;  // scratch for gatherOnCells()
    std::vector<Rect> parts_;  // the damage cut into bands for the painters
    PaintWorkers workers_;
    std::vector<Painter> painters_;  // one per worker
    std::size_t drawn_ = 0, skipped_ = 0;
};

}  // namespace engine
