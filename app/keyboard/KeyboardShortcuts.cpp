/*
 * Keeps every shortcut in one constant table that the lookup and the help text both walk from the
 * top. A key press is compared with each row's parsed chord and the first match wins; the help
 * lines are folded from the same rows. Row order therefore matters to both.
 */
#include "app/keyboard/KeyboardShortcuts.h"

#include <array>

namespace lumivara::keyboard {

namespace {

// The arrows follow the swipes: a swipe to the right shows the next page, so does Right.
constexpr std::array<Shortcut, 9> kShortcuts = {{
    {"Right", KeyAction::NextPage, "next page, as a swipe to the right"},
    {"Left", KeyAction::PreviousPage, "previous page, as a swipe to the left"},
    {"Escape", KeyAction::CloseTopmost,
     "close the open dialog or panel; with none, back\n(to the index, from it to the start "
     "screen)"},
    {"Space", KeyAction::Pause, "the pause button: silence the sound"},
    {"L", KeyAction::ToggleLoop, "the loop switch: repeat the tapped item, or not"},
    {"G", KeyAction::PageDialog, "the go-to-page dialog (type the number, then Enter)"},
    {"Tab", KeyAction::FocusNext, "ring the page's next item, or the one before"},
    {"Shift+Tab", KeyAction::FocusPrevious, ""},
    {"Enter", KeyAction::PressFocused, "speak the ringed item, as a tap on it does"},
}};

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

std::vector<KeyHelpLine> keyHelpLines() {
    std::vector<KeyHelpLine> lines;
    for (const Shortcut& s : kShortcuts) {
        // A row whose help is empty adds its chord to the previous line's keys after a comma. The
        // check on lines guards back(), which is undefined on an empty vector, should the first
        // row lack help.
        if (*s.help == 0 && !lines.empty()) {
            lines.back().keys += std::string(", ") + s.chord;
        } else {
            lines.push_back({s.chord, s.help});
        }
    }
    lines.push_back({"0-9, Backspace", "in the go-to-page dialog: the page's number"});
    return lines;
}

}  // namespace lumivara::keyboard
