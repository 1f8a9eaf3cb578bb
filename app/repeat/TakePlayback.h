#pragma once
// Playing a take, or a recording by name, through the app's sound system, for hearing a model
// next to one's own voice.

#include <string>

#include "engine/sound/SoundChannel.h"
#include "engine/sound/take/Take.h"

namespace lumivara::repeat {

/// Plays `take` once on a voice of its own, listed as `name` among the audible sounds. The
/// idle channel when there is no sound system or the take is empty.
engine::SoundChannel playTake(const engine::Take& take, const std::string& name);

/// Plays the built recording `name` (sound/NAME.ogg of the content) once.
engine::SoundChannel playRecording(const std::string& name);

}  // namespace lumivara::repeat
