#pragma once
// Makes every clip of the symbol library that carries a recording sound with its frames. The
// library says which recording belongs to a clip with its `audio ASSET [from=FRAME]` lines
// (several lines: a recording kept in pieces, each placed at its first frame); the decorator
// binds those pieces to each clip made from such a symbol, as it is made.
//
// This is the one call an app makes to have its authored sound clips heard:
//
//     engine::installClipSound(library, soundSystem);
//
// The recording is decoded when the clip is made (when the page that holds it is shown), not
// when something first plays it, so a tap that plays a segment does no decoding; it is freed
// when the clip goes (when its page is left), or stays for as long as the clip lives (a clip
// of the root). Clips of the same recording on screen together share one decoded copy.

#include <memory>

#include "engine/library/SymbolLibrary.h"

namespace engine {

class SoundSystem;

/// The decorator itself, for a caller that combines it with decorators of its own. Clips made
/// after the system has gone stay silent.
SymbolLibrary::ClipDecorator makeClipSoundDecorator(std::weak_ptr<SoundSystem> system);

/// Installs makeClipSoundDecorator(system) as the library's clip decorator.
void installClipSound(SymbolLibrary& library, const std::shared_ptr<SoundSystem>& system);

}  // namespace engine
