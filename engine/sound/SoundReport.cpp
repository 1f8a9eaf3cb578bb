#include "engine/sound/SoundReport.h"

#include "engine/sound/SoundSystem.h"

namespace engine {

std::vector<std::string> describeAudibleSounds(
    SoundSystem& system, const std::function<std::string(const void*)>& pathOf) {
    std::vector<std::string> lines;
    for (const AudibleSound& s : system.audibleSounds()) {
        if (s.kind == AudibleSound::Kind::Asset) {
            lines.push_back("asset " + s.name);
        } else {
            lines.push_back("clip " + (pathOf ? pathOf(s.owner) : std::string("?")) + " " +
                            std::to_string(s.frame));
        }
    }
    return lines;
}

}  // namespace engine
