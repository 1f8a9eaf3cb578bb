#pragma once
// A small RIFF/WAVE reader, mono or stereo: 16-bit PCM as the content pipeline writes it, and the
// 24 and 32-bit integer and 32-bit float samples that recorders and editors save, rounded to 16
// bits. Other encodings (8-bit, compressed) are refused with a reason.

#include <string>

#include "engine/sound/PcmData.h"

struct SDL_RWops;

namespace engine {

/// Reads a whole WAVE stream from the current position of `rw` (which stays open; the caller
/// closes it). Returns false with `error` set when the stream is not a readable PCM file; a
/// data chunk cut short still succeeds, with the frames present and `out.warning` set.
bool readWav(SDL_RWops* rw, PcmData& out, std::string& error);

/// The same for a whole file; `error` begins "cannot be opened" when it cannot be.
bool readWavFile(const std::string& path, PcmData& out, std::string& error);

}  // namespace engine
