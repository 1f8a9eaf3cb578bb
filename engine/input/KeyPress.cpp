/*
 * Checks key names against one fixed vocabulary and converts chords between text and KeyPress.
 * Parsing peels modifiers off the front and accepts what is left only if it is a known key name,
 * while formatting writes the modifiers in a fixed order, so differently ordered spellings of a
 * chord come out alike.
 */
#include "engine/input/KeyPress.h"

#include <array>

namespace engine {

namespace {

constexpr std::array<std::string_view, 13> kNamedKeys = {
    "Escape", "Enter", "Space", "Backspace", "Tab",    "Left",    "Right",
    "Up",     "Down",  "Home",  "End",       "PageUp", "PageDown"};

bool isSingle(std::string_view name, char first, char last) {
    return name.size() == 1 && name[0] >= first && name[0] <= last;
}

bool isFunctionKey(std::string_view name) {
    // The length limit leaves at most two digits to add up. F1 to F12 pass; F0, F01 and F13 do
    // not.
    if (name.size() < 2 || name.size() > 3 || name[0] != 'F') {
        return false;
    }
    int n = 0;
    for (char c : name.substr(1)) {
        if (c < '0' || c > '9') {
            return false;
        }
        n = n * 10 + (c - '0');
    }
    return name[1] != '0' && n >= 1 && n <= 12;
}

}  // namespace

bool isKeyName(std::string_view name) {
    for (std::string_view known : kNamedKeys) {
        if (name == known) {
            return true;
        }
    }
    return isSingle(name, 'A', 'Z') || isSingle(name, '0', '9') || isFunctionKey(name);
}

std::optional<KeyPress> parseKeyChord(std::string_view text) {
    KeyPress press;
    for (;;) {
        const std::size_t plus = text.find('+');
        if (plus == std::string_view::npos) {
            break;
        }
        const std::string_view modifier = text.substr(0, plus);
        bool* flag = modifier == "Shift"  ? &press.shift
                     : modifier == "Ctrl" ? &press.ctrl
                     : modifier == "Alt"  ? &press.alt
                                          : nullptr;
        // An empty modifier, as in "+A", matches none of the three and is refused here. "Shift+"
        // gets past this test but leaves an empty key name, which isKeyName rejects.
        if (flag == nullptr || *flag) {
            return std::nullopt;
        }
        *flag = true;
        text.remove_prefix(plus + 1);
    }
    if (!isKeyName(text)) {
        return std::nullopt;
    }
    press.key = std::string(text);
    return press;
}

std::string chordText(const KeyPress& press) {
    std::string text;
    if (press.ctrl) {
        text += "Ctrl+";
    }
    if (press.alt) {
        text += "Alt+";
    }
    if (press.shift) {
        text += "Shift+";
    }
    return text + press.key;
}

char32_t typedCharacter(const KeyPress& press) {
    if (press.ctrl || press.alt) {
        return 0;
    }
    if (press.key == "Space") {
        return U' ';
    }
    if (isSingle(press.key, '0', '9')) {
        return static_cast<char32_t>(press.key[0]);
    }
    if (isSingle(press.key, 'A', 'Z')) {
        // Key names hold capitals, so without Shift the letter is moved to lower case: 'L' is 76,
        // and 76 - 65 + 97 is 108, 'l'.
        return static_cast<char32_t>(press.shift ? press.key[0] : press.key[0] - 'A' + 'a');
    }
    return 0;
}

}  // namespace engine
