#pragma once
// Turns raw pointer, touch and key input into events on the display tree. Presses land on the
// topmost element that takes input under the point; every pointer event also reaches the stage,
// because events bubble up to it. One finger at a time: a second touch while one is down is
// ignored until the first lifts. Keys come two ways, as keyboards deliver them: a key press by
// name (for shortcuts) and the characters typed (for the focused input field).

#include <cstdint>
#include <memory>

#include "engine/display/Stage.h"
#include "engine/display/TextField.h"
#include "engine/input/InputEvents.h"

namespace engine {

/// How the platform reports touches. The app asks for single touch points (taps and plain touch
/// events, no gesture recognition); the engine only ever works that way, so this is recorded.
enum class InputMode { TouchPoint, Gesture, None };

class InputRouter {
  public:
    explicit InputRouter(Stage& stage) : stage_(stage) {}

    void pointerDown(Point stagePoint, bool fromTouch, std::int64_t pointerId = 0);
    void pointerMove(Point stagePoint, bool fromTouch, std::int64_t pointerId = 0);
    void pointerUp(Point stagePoint, bool fromTouch, std::int64_t pointerId = 0);

    /// A character typed, for the focused field (or for `field` when given): a key-down event
    /// is dispatched on it, then, unless a listener prevented it, the character is applied as
    /// the field's restriction allows. A focused field that is not shown takes nothing.
    void keyDown(std::uint32_t charCode, TextField* field = nullptr);
    /// A key pressed: a key-press event on the focused input field (when shown), else on the
    /// stage. Unless a listener prevented it, Enter and Backspace then reach that field as the
    /// character codes 13 and 8.
    void keyPress(const KeyPress& press);

    /// A press and release at the centre of `target`'s visible part, as a finger's tap there,
    /// with every event a real tap makes. Nothing happens, and false is returned, when a press
    /// there would land on something else (the element is covered, hidden or off the stage).
    bool pressAndRelease(DisplayObject& target);
    /// Where `pressAndRelease` would press, when a press there reaches `target`.
    bool pressPoint(const DisplayObject& target, Point& out) const;
    TextField* focus() const { return dynamic_cast<TextField*>(focus_.lock().get()); }
    void setFocus(TextField* field);

    void setInputMode(InputMode mode) { mode_ = mode; }
    InputMode inputMode() const { return mode_; }

    /// The element a stage point would land on, as a press would find it.
    DisplayObject* targetAt(Point stagePoint) const;

  private:
    void dispatch(DisplayObject* target, const char* type, Point p, bool fromTouch);

    Stage& stage_;
    std::weak_ptr<EventDispatcher> pressed_;
    std::weak_ptr<EventDispatcher> focus_;
    bool down_ = false;
    std::int64_t activePointer_ = 0;
    InputMode mode_ = InputMode::TouchPoint;
};

}  // namespace engine
