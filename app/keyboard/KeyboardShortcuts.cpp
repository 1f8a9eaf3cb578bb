#include "app/keyboard/KeyboardShortcuts.h"

#include <array>

namespace lumivara::keyboard {

namespace {

// The arrows follow the swipes: a swipe to the right shows the next page, so does Right.
constexpr std::array<Shortcut, 9> kShortcuts = {{
    {"Right", KeyAction::NextPage, "next page (as a swipe to the right)"},
    {"Left", KeyAction::PreviousPage, "previous page (as a swipe to the left)"},
    {"Escape", KeyAction::CloseTopmost,
     "close the open dialog or panel; else back (to the index, then the start screen)"},
    {"Space", KeyAction::Pause, "the pause button: stop the sound"},
    {"L", KeyAction::ToggleLoop, "the loop switch: repeat the tapped item, or not"},
    {"G", KeyAction::PageDialog, "the go-to-page dialog: type the page's number, then Enter"},
    {"Tab", KeyAction::FocusNext, "ring the next item (Shift+Tab: the one before)"},
    {"Shift+Tab", KeyAction::FocusPrevious, ""},
    {"Enter", KeyAction::PressFocused, "speak the ringed item, as a tap on it does"},
}};

constexpr int kChordColumn = 14;

}  // namespace

std::span<const Shortcut> shortcuts() {
    return kShortcuts;
}

std::optional<KeyAction> actionFor(const engine::KeyPress& press) {
    for (const Shortcut& s : kShortcuts) {
        if (engine::parseKeyChord(s.chord) == press) {
            return s.action;
        }
    }
    return std::nullopt;
}

std::string keyboardHelp() {
    std::string text = "Keys in the window:\n";
    auto line = [&text](const std::string& keys, const std::string& help) {
        text += "  " + keys +
                std::string(keys.size() < kChordColumn ? kChordColumn - keys.size() : 1, ' ') +
                help + "\n";
    };
    for (const Shortcut& s : kShortcuts) {
        if (*s.help != 0) {
            line(s.chord, s.help);
        }
    }
    line("0-9", "in the go-to-page dialog: the page number (Backspace: take one back)");
    line("F11", "full screen");
    return text;
}

}  // namespace lumivara::keyboard
