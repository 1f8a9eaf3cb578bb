#pragma once
// The lines of the automation's `state sounds`: each audible sound now, oldest start first,
// as "clip PATH FRAME" for a clip's recording or "asset NAME" for a sound asset.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class SoundSystem;

/// `pathOf` turns a clip voice's owner (the Clip* its binding was given) into the clip's path.
std::vector<std::string> describeAudibleSounds(
    SoundSystem& system, const std::function<std::string(const void*)>& pathOf);

}  // namespace engine
