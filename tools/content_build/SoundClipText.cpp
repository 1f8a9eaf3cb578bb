/*
 * Writes one symbol block in a single pass over the placed segments, taking frames from the layout
 * and names from the script. Both are indexed by the same k, so the script needs at least as many
 * segments as the layout.
 */
#include "tools/content_build/SoundClipText.h"

namespace contentbuild {

std::string soundClipText(const VoiceScript& script, const ClipLayout& layout) {
    std::string out =
        "# Made by the content build from " + script.file + "; edit that file, not this one.\n";
    out += "symbol " + script.name;
    if (!script.className.empty()) {
        out += " class=" + script.className;
    }
    out += " frames=" + std::to_string(layout.totalFrames) + "\n";
    // End frames are gathered aside because they share one line after all the pieces; ends 12 and
    // 40 become "12,40".
    std::string ends;
    for (std::size_t k = 0; k < layout.segments.size(); ++k) {
        const PlacedSegment& s = layout.segments[k];
        if (!script.segments[k].label.empty()) {
            out +=
                "  label " + std::to_string(s.startFrame) + " " + script.segments[k].label + "\n";
        }
        out += "  audio " + script.pieceName(k) + " from=" + std::to_string(s.startFrame) + "\n";
        ends += (ends.empty() ? "" : ",") + std::to_string(s.endFrame);
    }
    out += "  data endFrames " + ends + "\n";
    out += "end\n";
    return out;
}

}  // namespace contentbuild
