#pragma once
// A key pressed on a keyboard, named the same way whatever platform reported it: "Left",
// "Escape", "Tab", "Enter", "Space", "Backspace", "F11", a letter "A".."Z" or a digit "0".."9",
// with the modifier keys held. The character a key types is separate input (text input), as
// keyboards deliver it; `typedCharacter` says what a plain press of the key types.

#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct KeyPress {
    std::string key;
    bool shift = false;
    bool ctrl = false;
    bool alt = false;

    bool operator==(const KeyPress&) const = default;
};

/// Whether `name` is one of the key names above.
bool isKeyName(std::string_view name);

/// Reads a chord such as "Left", "Shift+Tab" or "Ctrl+Alt+L": modifiers first, joined by '+',
/// the key name last. Null for anything else (an unknown key, a modifier named twice).
std::optional<KeyPress> parseKeyChord(std::string_view text);

/// The chord's text, modifiers in the order Ctrl, Alt, Shift: "Shift+Tab".
std::string chordText(const KeyPress& press);

/// What pressing the key types: a digit, a lower-case letter (upper-case with Shift), a space;
/// 0 for keys that type nothing, and for any chord with Ctrl or Alt.
char32_t typedCharacter(const KeyPress& press);

}  // namespace engine
