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
        // A lead-in, or a heading written first, starts on frame 2: the clip's own start may play
        // it from frame 1 and a tap plays it again from its label or from frame 2, and both hear
        // all of it. A lead-in class then ends its heading on the plain stop of its first end
        // frame, so the heading never runs on into the loop of another item.
        const bool pinFirst =
            !sound.segments.empty() && (sound.segments.front().kind == PageSegment::Kind::LeadIn ||
                                        sound.segments.front().kind == PageSegment::Kind::Heading);
        script.firstSegmentFrom = pinFirst ? 2 : 0;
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
