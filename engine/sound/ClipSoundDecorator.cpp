/*
 * Turns a symbol's audio entries into pieces and binds them to each clip made from it; a symbol
 * without audio leaves its clip's observer alone.
 */
#include "engine/sound/ClipSoundDecorator.h"

#include <vector>

#include "engine/sound/ClipSoundBinding.h"
#include "engine/sound/SoundSystem.h"

namespace engine {

SymbolLibrary::ClipDecorator makeClipSoundDecorator(std::weak_ptr<SoundSystem> system) {
    // The lambda holds only a weak pointer, so a library that keeps the decorator does not keep
    // the sound system alive.
    return [system = std::move(system)](Clip& clip, const SymbolDef& symbol) {
        if (symbol.audio.empty()) {
            return;
        }
        std::shared_ptr<SoundSystem> sound = system.lock();
        if (!sound) {
            return;
        }
        std::vector<ClipSoundBinding::Piece> pieces;
        pieces.reserve(symbol.audio.size());
        for (const AudioDef& a : symbol.audio) {
            pieces.push_back(ClipSoundBinding::Piece{a.fromFrame, a.asset});
        }
        ClipSoundBinding::attachTo(clip, *sound, std::move(pieces));
    };
}

void installClipSound(SymbolLibrary& library, const std::shared_ptr<SoundSystem>& system) {
    library.setClipDecorator(makeClipSoundDecorator(system));
}

}  // namespace engine
