#pragma once
// The primer at the keyboard. It listens to every key press on the stage and does what the
// shortcut table says, through the very handlers the buttons and swipes call: the arrows turn
// pages as swipes do, Escape closes the topmost layer (or goes back), Space and L are the pause
// button and the loop switch. While the go-to-page dialog is open its field takes the digits,
// Backspace and Enter. Tab and Shift+Tab move the focus ring over the items a tap could reach
// (a lesson page's items in reading order, right to left; the start screen's buttons; the open
// dialog's), and Enter presses the ringed item as a tap would, so a lesson item speaks and
// lights up exactly as under a finger. Space stays the pause button even with an item ringed:
// a teacher must always be able to silence a repeating item at once.

#include <vector>

#include "engine/display/Stage.h"
#include "engine/input/InputEvents.h"

namespace lumivara {
class Lumivara;
}

namespace lumivara::keyboard {

class Keyboard {
  public:
    explicit Keyboard(Lumivara& root) : root_(root) {}
    Keyboard(const Keyboard&) = delete;
    Keyboard& operator=(const Keyboard&) = delete;

    /// Listens to the stage's key presses while the root lives.
    void listen(engine::Stage& stage);

    /// The stops of the focus ring now, in order.
    std::vector<engine::DisplayObject*> focusStops() const;

  private:
    void keyPressed(engine::KeyPressEvent& e);
    /// The open go-to-page dialog's own keys; true when the key was its.
    bool dialogKey(engine::KeyPressEvent& e);
    void closeTopmost();
    void moveFocus(bool backwards);
    void pressFocused();
    bool onMainScreen() const;

    Lumivara& root_;
};

}  // namespace lumivara::keyboard
