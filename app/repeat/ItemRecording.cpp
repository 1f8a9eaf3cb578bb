/*
 * Turns a label into a frame, finds the library symbol that shares the clip's timeline object, and
 * returns the asset of the audio piece heard at that frame, or an empty string when a step finds
 * nothing.
 */
#include "app/repeat/ItemRecording.h"

#include "engine/display/Clip.h"
#include "engine/library/SymbolLibrary.h"

namespace lumivara::repeat {

std::string recordingOfItem(const engine::SymbolLibrary& library, const engine::Clip& clip,
                            const std::string& label) {
    const engine::Timeline* timeline = clip.timeline();
    if (timeline == nullptr) {
        return {};
    }
    const int frame = timeline->frameOf(label);
    if (frame == 0) {
        return {};
    }
    for (const engine::SymbolDef* symbol : library.symbols()) {
        if (symbol->timeline.get() != timeline) {
            continue;
        }
        const engine::AudioDef* heard = nullptr;
        for (const engine::AudioDef& piece : symbol->audio) {
            // With pieces from frames 1, 10 and 20 and the label on 12, the piece from 10 wins,
            // whatever order they are listed in.
            if (piece.fromFrame <= frame &&
                (heard == nullptr || piece.fromFrame > heard->fromFrame)) {
                heard = &piece;
            }
        }
        return heard != nullptr ? heard->asset : std::string();
    }
    return {};
}

}  // namespace lumivara::repeat
