#pragma once
// A button: art for its resting state and, optionally, for while it is pressed. It takes input
// as a whole; its art is not part of the tree that code or the automation walks.
//
// A finger hits a button on its face: the shapes and pictures of its resting art. Its text is a
// label and does not widen the target: a line of Quranic text has a line box far taller than its
// letters, and a tile's label box hanging over the tile above would take that tile's taps. A
// button whose art is text alone is hit on its text.

#include <memory>

#include "engine/display/Container.h"

namespace engine {

class Button : public DisplayObject {
  public:
    Button();
    const char* kind() const override { return "button"; }

    /// The art shown at rest, and while pressed (empty: the rest art stays).
    Container& upState() { return *up_; }
    Container& downState() { return *down_; }
    const Container& upState() const { return *up_; }
    const Container& downState() const { return *down_; }
    /// The art to draw now.
    const Container& currentState() const;

    bool pressed() const { return pressed_; }
    void setPressed(bool pressed);
    bool enabled() const { return enabled_; }
    void setEnabled(bool v) { enabled_ = v; }

    Rect localBounds() const override { return up_->localBounds(); }
    /// The resting art's shapes and pictures, in the button's own units.
    Rect faceBounds() const;
    Rect stageHitBounds() const override { return stageTransform().apply(faceBounds()); }
    DisplayObject* hitTest(Point stagePoint) override;

  private:
    std::shared_ptr<Container> up_;
    std::shared_ptr<Container> down_;
    bool pressed_ = false;
    bool enabled_ = true;
};

}  // namespace engine
