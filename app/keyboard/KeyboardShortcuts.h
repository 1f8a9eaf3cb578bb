#pragma once
// The primer's keys: one table from a key (with its modifiers) to what it does, read by the
// keyboard handler and by the help text, so the two never disagree.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "engine/input/KeyPress.h"

namespace lumivara::keyboard {

enum class KeyAction {
    NextPage,       // as a swipe to the right
    PreviousPage,   // as a swipe to the left
    CloseTopmost,   // the topmost dialog or panel; with none open, the back button
    Pause,          // the pause button
    ToggleLoop,     // the loop switch
    PageDialog,     // the page button: opens or closes the go-to-page dialog
    FocusNext,      // the focus ring to the next item
    FocusPrevious,  // ... and back
    PressFocused,   // the ringed item, as a tap on it
};

struct Shortcut {
    const char* chord;  // as engine::parseKeyChord reads it
    KeyAction action;
    const char* help;  // for the usage text; empty: shares the line above
};

std::span<const Shortcut> shortcuts();

/// The action of a key press, if it has one.
std::optional<KeyAction> actionFor(const engine::KeyPress& press);

struct KeyHelpLine {
    std::string keys;  // "Tab, Shift+Tab"
    std::string what;
};

/// The keys for the program's usage text, a line per action (a row without help of its own
/// joins the line above), and the go-to-page dialog's digits last.
std::vector<KeyHelpLine> keyHelpLines();

}  // namespace lumivara::keyboard
