#pragma once
// Ogg Vorbis through libvorbisfile, reading through SDL_RWops so that a recording can live in
// an application package or a browser's virtual file system as well as on disk.

#include <string>

#include "engine/sound/PcmData.h"

struct SDL_RWops;

namespace engine {

/// Decodes a whole Ogg Vorbis stream from `rw` (which stays open; the caller closes it) into
/// 16-bit PCM. Returns false with `error` set when it is not a readable Vorbis stream; a stream
/// damaged part way through succeeds with what came before the damage and `out.warning` set.
bool readVorbis(SDL_RWops* rw, PcmData& out, std::string& error);

}  // namespace engine
