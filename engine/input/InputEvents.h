#pragma once
// The events input produces. Pointer and touch input share one set of events: a press and
// release over the same element gives it both a tap and a click, whichever device made them.

#include <cstdint>

#include "engine/display/Geometry.h"
#include "engine/events/Event.h"

namespace engine {

class PointerEvent : public Event {
  public:
    static constexpr const char* DOWN = "pointerDown";
    static constexpr const char* MOVE = "pointerMove";
    static constexpr const char* UP = "pointerUp";
    static constexpr const char* TAP = "tap";
    static constexpr const char* CLICK = "click";

    PointerEvent(const char* type, Point stagePoint, bool fromTouch)
        : Event(type, true, true), stage_(stagePoint), fromTouch_(fromTouch) {}

    double stageX() const { return stage_.x; }
    double stageY() const { return stage_.y; }
    Point stagePoint() const { return stage_; }
    /// Made by a finger rather than a mouse.
    bool fromTouch() const { return fromTouch_; }

  private:
    Point stage_;
    bool fromTouch_;
};

class KeyEvent : public Event {
  public:
    static constexpr const char* KEY_DOWN = "keyDown";
    explicit KeyEvent(std::uint32_t charCode) : Event(KEY_DOWN, true, true), charCode_(charCode) {}
    /// The character's code: a Unicode code point, 8 for backspace, 13 for Enter.
    std::uint32_t charCode() const { return charCode_; }

  private:
    std::uint32_t charCode_;
};

}  // namespace engine
