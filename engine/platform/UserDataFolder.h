#pragma once
// Where this user's saved data lives, by the platform's convention (on desktop Linux
// ~/.local/share/Lumivara/lumivara). The local store keeps its files there unless told otherwise.

#include <string>

namespace engine {

/// The per-user data folder, created when missing, ending in a path separator; empty, with a
/// debug-log line, when the platform has none.
std::string userDataFolder();

}  // namespace engine
