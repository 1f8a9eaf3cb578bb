#pragma once
// Reading a WAV file as a take: PCM of any width the WAVE reader takes, mono or stereo (mixed
// down), any rate (converted to kCaptureRate). What the microphone's stand-in hears, and how a
// written take is read back.

#include <string>

#include "engine/sound/take/Take.h"

namespace engine {

/// False with the reason ("cannot be opened (...)", "is not ...") when the file is not a
/// readable PCM WAVE file; a file cut short is read as far as it goes, with a log line.
bool readTakeFile(const std::string& path, Take& out, std::string& error);

}  // namespace engine
