#pragma once
// The keyboard's focus ring: a thick blue band with a white edge either side, around the
// element the keyboard stands on, so that it shows on dark art and light alike and reads from
// the back of a room on a projector. It is a shape the stage keeps above everything it holds,
// so every picture of the stage shows it and no press ever lands on it.

#include <memory>

#include "engine/display/Shape.h"

namespace engine {

class FocusRing final : public Shape {
  public:
    FocusRing();

    /// The element the ring stands around (null: none); held weakly.
    DisplayObject* target() const;
    void setTarget(DisplayObject* target);
    /// Follows the target where it stands now: hidden while it is gone, off the stage or
    /// hidden, redrawn only when its place changed.
    void follow();

  private:
    std::weak_ptr<EventDispatcher> target_;
    Rect drawnAround_;
};

}  // namespace engine
