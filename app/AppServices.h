#pragma once
// The engine facilities the running app reaches from its timeline classes, which the library
// constructs without arguments. The host fills this in before it makes the root and empties it
// when the app ends; a facility the host did not give is null and its callers skip it.

#include <memory>
#include <string>

namespace engine {
class SoundSystem;
class SymbolLibrary;
}  // namespace engine

namespace lumivara {

struct AppServices {
    std::shared_ptr<engine::SoundSystem> sound;
    /// The loaded content library, for elements made in code by their class name (list rows).
    const engine::SymbolLibrary* library = nullptr;
    /// The folder the local store keeps its files in; empty means the per-user data folder.
    std::string storeDir;

    /// The services of the app that is running now.
    static AppServices& current();
};

}  // namespace lumivara
