#pragma once
// Turns a sound file into a SoundBuffer at the mixer's rate. The format is found from the
// file's first bytes (RIFF/WAVE or Ogg Vorbis), not its name. Whatever goes wrong, the result
// is a usable buffer: a file that cannot be read becomes a silent one and one log line says
// why, so a missing recording never stops the app.

#include <cstddef>
#include <string>

#include "engine/sound/SoundBuffer.h"

struct SDL_RWops;

namespace engine {

/// Opens `path` with SDL_RWFromFile and decodes it; `name` labels the buffer and log lines.
SoundBufferPtr decodeSoundFile(const std::string& path, const std::string& name);

/// Decodes a file held in memory (`size` bytes at `data`, which must outlive the call).
SoundBufferPtr decodeSoundBytes(const void* data, std::size_t size, const std::string& name);

/// Decodes from an open stream (closed before returning, whatever the outcome).
SoundBufferPtr decodeSound(SDL_RWops* rw, const std::string& name);

}  // namespace engine
