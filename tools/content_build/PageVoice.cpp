#include "tools/content_build/PageVoice.h"

namespace contentbuild {

std::vector<VoiceScript> pageVoiceScripts(const PageSource& page) {
    std::vector<VoiceScript> scripts;
    for (const PageSound& sound : page.sounds) {
        VoiceScript script;
        script.kind = VoiceScript::Kind::Clip;
        script.name = page.symbolOf(sound.element);
        script.className = sound.className;
        script.file = page.file;
        script.firstSegmentFrom = sound.hasLeadIn() ? 2 : 0;
        for (const PageSegment& s : sound.segments) {
            script.segments.push_back({s.label, s.parts, s.line});
        }
        if (!script.segments.empty()) {
            scripts.push_back(std::move(script));
        }
    }
    return scripts;
}

}  // namespace contentbuild
