#pragma once
// The events input produces. Pointer and touch input share one set of events: a press and
// release over the same element gives it both a tap and a click, whichever device made them.

#include <cstdint>
#include <utility>

#include "engine/display/Geometry.h"
#include "engine/events/Event.h"
#include "engine/input/KeyPress.h"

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

/// A key pressed, by name, with its modifiers: dispatched on the focused input field, else on
/// the stage, and bubbling, so a listener on the stage hears every key. Preventing its default
/// keeps an Enter or Backspace from also reaching the focused field.
class KeyPressEvent : public Event {
  public:
    static constexpr const char* KEY_PRESS = "keyPress";
    explicit KeyPressEvent(KeyPress press)
        : Event(KEY_PRESS, true, true), press_(std::move(press)) {}
    const KeyPress& press() const { return press_; }
    const std::string& key() const { return press_.key; }

  private:
    KeyPress press_;
};

}  // namespace engine
