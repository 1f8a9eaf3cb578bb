#pragma once
// A small RIFF/WAVE reader for 16-bit PCM, mono or stereo. Other encodings (8-bit, 24-bit,
// float, compressed) are refused with a reason, since the content pipeline only writes PCM16.

#include <string>

#include "engine/sound/PcmData.h"

struct SDL_RWops;

namespace engine {

/// Reads a whole WAVE stream from the current position of `rw` (which stays open; the caller
/// closes it). Returns false with `error` set when the stream is not a readable PCM16 file; a
/// data chunk cut short still succeeds, with the frames present and `out.warning` set.
bool readWav(SDL_RWops* rw, PcmData& out, std::string& error);

}  // namespace engine
