/*
 * Turns an SDL key code into a key name by looking first in a table and then in runs of
 * consecutive codes, and adds the modifier flags. A code found in neither gives no press at all,
 * whatever modifiers are held.
 */
#include "engine/platform/SdlKeyNames.h"

#include <SDL.h>

#include <array>
#include <string>

namespace engine {

namespace {

struct NamedKey {
    SDL_Keycode code;
    const char* name;
};

// Keep the size equal to the rows: a spare entry would hold code 0 and a null name, which
// SDLK_UNKNOWN would match. Both Enter keys share a name, so they cannot be told apart afterwards.
constexpr std::array<NamedKey, 15> kNamedKeys = {{
    {SDLK_ESCAPE, "Escape"},
    {SDLK_RETURN, "Enter"},
    {SDLK_KP_ENTER, "Enter"},
    {SDLK_SPACE, "Space"},
    {SDLK_BACKSPACE, "Backspace"},
    {SDLK_TAB, "Tab"},
    {SDLK_LEFT, "Left"},
    {SDLK_RIGHT, "Right"},
    {SDLK_UP, "Up"},
    {SDLK_DOWN, "Down"},
    {SDLK_HOME, "Home"},
    {SDLK_END, "End"},
    {SDLK_PAGEUP, "PageUp"},
    {SDLK_PAGEDOWN, "PageDown"},
    {SDLK_KP_0, "0"},
}};

std::optional<std::string> keyName(SDL_Keycode code) {
    for (const NamedKey& k : kNamedKeys) {
        if (k.code == code) {
            return k.name;
        }
    }
    // SDL's letter codes are the lower-case characters whether or not Shift is held; SDLK_c is two
    // past SDLK_a, giving "C".
    if (code >= SDLK_a && code <= SDLK_z) {
        return std::string(1, static_cast<char>('A' + (code - SDLK_a)));
    }
    if (code >= SDLK_0 && code <= SDLK_9) {
        return std::string(1, static_cast<char>('0' + (code - SDLK_0)));
    }
    // The keypad's digits come as their own codes, 1 to 9 in order, 0 after them.
    if (code >= SDLK_KP_1 && code <= SDLK_KP_9) {
        return std::string(1, static_cast<char>('1' + (code - SDLK_KP_1)));
    }
    // F1 to F12 are consecutive, so SDLK_F5 gives 1 + 4, "F5".
    if (code >= SDLK_F1 && code <= SDLK_F12) {
        return "F" + std::to_string(1 + (code - SDLK_F1));
    }
    return std::nullopt;
}

}  // namespace

std::optional<KeyPress> keyPressFromSdl(std::int32_t keycode, std::uint16_t modifiers) {
    std::optional<std::string> name = keyName(static_cast<SDL_Keycode>(keycode));
    if (!name) {
        return std::nullopt;
    }
    KeyPress press;
    press.key = *name;
    // Each mask covers the left and right key, so either one sets the flag.
    press.shift = (modifiers & KMOD_SHIFT) != 0;
    press.ctrl = (modifiers & KMOD_CTRL) != 0;
    press.alt = (modifiers & KMOD_ALT) != 0;
    return press;
}

}  // namespace engine
