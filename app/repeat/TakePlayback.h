#pragma once
// Playing a take, or a recording by name, through the app's sound system, and reading a take
// back from a WAV file, for hearing a model next to one's own voice.

#include <string>

#include "engine/sound/SoundChannel.h"
#include "engine/sound/take/Take.h"

namespace lumivara::repeat {

/// Plays `take` once on a voice of its own, listed as `name` among the audible sounds. The
/// idle channel when there is no sound system or the take is empty.
engine::SoundChannel playTake(const engine::Take& take, const std::string& name);

/// Plays the built recording `name` (sound/NAME.ogg of the content) once.
engine::SoundChannel playRecording(const std::string& name);

/// The recording of a WAV file as a take (mono, at the capture rate); empty with `error` set
/// when the file cannot be read.
engine::Take readTakeFile(const std::string& path, std::string& error);

}  // namespace lumivara::repeat
