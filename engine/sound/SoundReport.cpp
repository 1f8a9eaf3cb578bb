/*
 * Turns the sound system's list of audible sounds into printable lines, one string per sound, in
 * the order audibleSounds() gives. The overload taking a root hands automationPath to the general
 * one as its path function, while the labelled variant runs its own loop because it also needs the
 * clip itself. automationPath climbs from an object to the root through parent links and reverses
 * what it gathered, keeping no state between calls.
 */
#include "engine/sound/SoundReport.h"

#include <algorithm>

#include "engine/display/Clip.h"
#include "engine/display/Container.h"
#include "engine/sound/SoundSystem.h"

namespace engine {

std::vector<std::string> describeAudibleSounds(
    SoundSystem& system, const std::function<std::string(const DisplayObject*)>& pathOf) {
    std::vector<std::string> lines;
    for (const AudibleSound& s : system.audibleSounds()) {
        if (s.kind == AudibleSound::Kind::Asset) {
            lines.push_back("asset " + s.name);
        } else {
            // An empty pathOf is allowed and prints "?" for each clip.
            lines.push_back("clip " + (pathOf ? pathOf(s.owner) : std::string("?")) + " " +
                            std::to_string(s.frame));
        }
    }
    return lines;
}

std::vector<std::string> describeAudibleSounds(SoundSystem& system, const DisplayObject* root) {
    return describeAudibleSounds(
        system, [root](const DisplayObject* clip) { return automationPath(root, clip); });
}

std::vector<std::string> describeAudibleSoundsWithLabels(SoundSystem& system,
                                                         const DisplayObject* root) {
    std::vector<std::string> lines;
    for (const AudibleSound& s : system.audibleSounds()) {
        if (s.kind == AudibleSound::Kind::Asset) {
            lines.push_back("asset " + s.name);
            continue;
        }
        // An owner that is null or not a Clip gives a null pointer here, and its line then ends in
        // "-" just like a clip with an empty label.
        const auto* clip = dynamic_cast<const Clip*>(s.owner);
        const std::string label = clip != nullptr ? clip->currentLabel() : std::string();
        lines.push_back("clip " + automationPath(root, s.owner) + " " + std::to_string(s.frame) +
                        " " + (label.empty() ? "-" : label));
    }
    return lines;
}

std::string automationPath(const DisplayObject* root, const DisplayObject* object) {
    if (object == nullptr) {
        return "?";
    }
    if (object == root) {
        return "root";
    }
    std::vector<std::string> segments;
    const DisplayObject* o = object;
    while (o != root) {
        const Container* parent = o->parent();
        // Running out of parents before meeting root means the object is outside root's tree,
        // which also happens when root is null. The "?" is pushed last, so the reversal puts it
        // first.
        if (parent == nullptr) {
            segments.push_back("?");
            break;
        }
        // A name the lookup would resolve to another child (names need not be unique) is no
        // path to this one; its index is.
        const bool named = !o->name().empty() && parent->childByName(o->name()) == o;
        // Example: a nameless object at index 2 of "panel", itself a child of root, pushes "#2",
        // then "panel", and comes out as "panel.#2".
        segments.push_back(named ? o->name() : "#" + std::to_string(parent->childIndex(o)));
        o = parent;
    }
    std::reverse(segments.begin(), segments.end());
    std::string path;
    for (const std::string& s : segments) {
        path += (path.empty() ? "" : ".") + s;
    }
    return path;
}

}  // namespace engine
