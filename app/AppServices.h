#pragma once
// The engine facilities the running app reaches from its timeline classes, which the library
// constructs without arguments. The host fills this in before it makes the root and empties it
// when the app ends; a facility the host did not give is null and its callers skip it.

#include <memory>

namespace engine {
class SoundSystem;
}

namespace lumivara {

struct AppServices {
    std::shared_ptr<engine::SoundSystem> sound;

    /// The services of the app that is running now.
    static AppServices& current();
};

}  // namespace lumivara
