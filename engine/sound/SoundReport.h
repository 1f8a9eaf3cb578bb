#pragma once
// The lines of the automation's `state sounds`: each audible sound now, oldest start first,
// as "clip PATH FRAME" for a clip's recording or "asset NAME" for a sound asset.

#include <functional>
#include <string>
#include <vector>

namespace engine {

class DisplayObject;
class SoundSystem;

/// `pathOf` turns the clip a recording belongs to into the path printed for it.
std::vector<std::string> describeAudibleSounds(
    SoundSystem& system, const std::function<std::string(const DisplayObject*)>& pathOf);

/// The same, with each clip named by its automation path below `root` (instance names joined
/// by '.', "#N" for the N-th child where a name does not find it, "root" for the root itself).
std::vector<std::string> describeAudibleSounds(SoundSystem& system, const DisplayObject* root);

/// The automation path of `object` below `root`, as above. An object outside the root's tree
/// is named from its topmost ancestor, behind a "?", so the line still says which clip it is.
std::string automationPath(const DisplayObject* root, const DisplayObject* object);

/// As describeAudibleSounds below `root`, with each clip's current label behind its frame
/// ("clip PATH FRAME LABEL", "-" for a clip without one): what a script needs to tell which
/// segment speaks.
std::vector<std::string> describeAudibleSoundsWithLabels(SoundSystem& system,
                                                         const DisplayObject* root);

}  // namespace engine
