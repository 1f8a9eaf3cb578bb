#pragma once
// SDL's key codes and modifier bits as the engine's key names (engine/input/KeyPress.h). The
// codes are SDL_Keycode and SDL_Keymod values, passed as plain integers so that this header
// needs no SDL.

#include <cstdint>
#include <optional>

#include "engine/input/KeyPress.h"

namespace engine {

/// The key press for an SDL key-down, or null for a key the engine has no name for (a
/// modifier alone, a media key, ...).
std::optional<KeyPress> keyPressFromSdl(std::int32_t keycode, std::uint16_t modifiers);

}  // namespace engine
