/*
 * The entry points for paths and memory both wrap their source in an SDL stream and pass it to
 * decodeSound, which picks a reader by the first four bytes, brings the samples to the mixer rate
 * and moves them into a shared buffer. Failures detected on the way are logged and answered with a
 * silent buffer instead of null.
 */
#include "engine/sound/SoundDecoder.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/sound/AudioFormat.h"
#include "engine/sound/Resampler.h"
#include "engine/sound/VorbisReader.h"
#include "engine/sound/WavReader.h"

namespace engine {

SoundBufferPtr decodeSoundFile(const std::string& path, const std::string& name) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) {
        logLine("sound: cannot open " + path + " for '" + name + "' (" + SDL_GetError() +
                "); it stays silent");
        return SoundBuffer::silent(name);
    }
    return decodeSound(rw, name);
}

SoundBufferPtr decodeSoundBytes(const void* data, std::size_t size, const std::string& name) {
    // SDL takes the size as an int, so a larger one would not survive the cast below.
    if (size > static_cast<std::size_t>(SDL_MAX_SINT32)) {
        logLine("sound: '" + name + "' is too large to decode from memory; it stays silent");
        return SoundBuffer::silent(name);
    }
    // SDL returns null for a zero size, which decodeSound answers with a silent buffer.
    return decodeSound(SDL_RWFromConstMem(data, static_cast<int>(size)), name);
}

SoundBufferPtr decodeSound(SDL_RWops* rw, const std::string& name) {
    if (rw == nullptr) {
        logLine("sound: no stream for '" + name + "'; it stays silent");
        return SoundBuffer::silent(name);
    }
    char magic[4] = {};
    const bool haveMagic = SDL_RWread(rw, magic, 1, 4) == 4;
    // The readers get the stream from its first byte, so the four bytes just read must be given
    // back.
    const bool rewound = SDL_RWseek(rw, 0, RW_SEEK_SET) == 0;
    PcmData pcm;
    std::string error;
    bool ok = false;
    if (!haveMagic) {
        error = "file too short";
    } else if (!rewound) {
        error = "stream cannot be rewound";
    } else if (std::memcmp(magic, "RIFF", 4) == 0) {
        ok = readWav(rw, pcm, error);
    } else if (std::memcmp(magic, "OggS", 4) == 0) {
        ok = readVorbis(rw, pcm, error);
    } else {
        error = "neither WAVE nor Ogg Vorbis";
    }
    // Closed before the outcome is examined, so the failure return below cannot leak the stream.
    SDL_RWclose(rw);
    if (!ok) {
        logLine("sound: cannot decode '" + name + "': " + error + "; it stays silent");
        return SoundBuffer::silent(name);
    }
    // A warning comes with a successful read, so the samples recovered are still used.
    if (!pcm.warning.empty()) {
        logLine("sound: '" + name + "': " + pcm.warning);
    }
    if (pcm.rate != kMixRate) {
        logLine("sound: '" + name + "' is at " + std::to_string(pcm.rate) + " Hz; resampled to " +
                std::to_string(kMixRate) + " Hz (record at the mixer rate to keep frames exact)");
        // Resampling keeps the channel count, so pcm.channels still describes the samples
        // afterwards.
        pcm.samples = resampleLinear(pcm.samples, pcm.channels, pcm.rate, kMixRate);
    }
    return std::make_shared<const SoundBuffer>(name, pcm.channels, std::move(pcm.samples));
}

}  // namespace engine
