#pragma once
// The top of the display tree: a fixed-size surface in layout units. Pointer events always end
// their bubbling here, so a listener on the stage hears every press anywhere. The stage also
// keeps the keyboard's focus ring, a shape above everything else it holds.

#include <memory>

#include "engine/display/Container.h"

namespace engine {

class FocusRing;

class Stage final : public Container {
  public:
    Stage(double width, double height) : width_(width), height_(height) {}
    const char* kind() const override { return "stage"; }
    const Stage* asStage() const override { return this; }
    double stageWidth() const { return width_; }
    double stageHeight() const { return height_; }
    Rect localBounds() const override { return {0, 0, width_, height_}; }

    /// The element the focus ring stands around: null when there is none, or when the element
    /// has gone, left this stage or is hidden. While something covers it (a dialog over the
    /// page) the ring is not drawn, and the element stays the ring's.
    DisplayObject* focusRing() const;
    /// Puts the ring around `object` (null: no ring); the element is held weakly.
    void setFocusRing(DisplayObject* object);
    /// Moves the ring with its element and keeps it on top; the runtime calls it every frame.
    void followFocusRing();

  private:
    double width_;
    double height_;
    std::shared_ptr<FocusRing> ring_;
};

}  // namespace engine
