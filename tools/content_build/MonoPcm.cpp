/*
 * Brings speech files into one mono 16-bit form and writes them back, leaving the file formats and
 * the resampling to the engine. A recording is tried as WAVE first and goes to the general decoder
 * only if it does not start as a RIFF file. The WAVE path converts the rate explicitly, while
 * plain WAVE reading keeps the file's own.
 */
#include "tools/content_build/MonoPcm.h"

#include <cstring>
#include <fstream>

#include "engine/sound/Resampler.h"
#include "engine/sound/SoundDecoder.h"
#include "engine/sound/WavReader.h"
#include "engine/sound/WavWriter.h"

namespace contentbuild {

namespace {

bool isRiffFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char magic[4] = {};
    // A missing file, or one shorter than four bytes, fails the read and counts as not RIFF.
    return in.read(magic, sizeof magic) && std::memcmp(magic, "RIFF", 4) == 0;
}

}  // namespace

bool readWavFile(const std::string& path, MonoPcm& out, std::string& error) {
    engine::PcmData pcm;
    if (!engine::readWavFile(path, pcm, error)) {
        return false;
    }
    out.rate = pcm.rate;
    out.samples = pcm.mixedToMono();
    return true;
}

bool readRecording(const std::string& path, MonoPcm& out, std::string& error) {
    MonoPcm wav;
    std::string wavError;
    if (readWavFile(path, wav, wavError)) {
        out = toVoiceRate(wav);
        return true;
    }
    if (isRiffFile(path)) {
        // A WAVE file whose samples are not read: the player would say no more than this.
        error = "cannot be decoded (" + wavError + ")";
        return false;
    }
    engine::SoundBufferPtr buffer = engine::decodeSoundFile(path, path);
    if (!buffer || buffer->empty()) {
        error = "cannot be decoded (" + wavError + "; not Ogg Vorbis either)";
        return false;
    }
    // No conversion happens on this path: the decoder's buffer has to be at 44100 Hz already.
    out.rate = kVoiceRate;
    out.samples.resize(static_cast<std::size_t>(buffer->frames()));
    const std::int16_t* data = buffer->data();
    for (std::size_t i = 0; i < out.samples.size(); ++i) {
        // Stereo samples are interleaved, so frame 3 is data[6] and data[7]. The sum is made in
        // int, so 30000 + 30000 does not overflow before it is halved.
        out.samples[i] = buffer->channels() == 2
                             ? static_cast<std::int16_t>((data[2 * i] + data[2 * i + 1]) / 2)
                             : data[i];
    }
    return true;
}

bool writeWavFile(const std::string& path, const MonoPcm& pcm, std::string& error) {
    return engine::writeWavFile(path, pcm.samples, 1, pcm.rate, &error);
}

MonoPcm toVoiceRate(const MonoPcm& in) {
    // Empty input has nothing to resample and only gets the new rate, so the resampler is not
    // called with it.
    if (in.rate == kVoiceRate || in.samples.empty()) {
        MonoPcm out = in;
        out.rate = kVoiceRate;
        return out;
    }
    MonoPcm out;
    // The rate needs no assignment here, since a new MonoPcm starts at kVoiceRate.
    out.samples = engine::resampleLinear(in.samples, 1, in.rate, kVoiceRate);
    return out;
}

}  // namespace contentbuild
