#pragma once
// Speech as the content build handles it: one channel of 16-bit samples. Synthesised voice and
// teachers' recordings are brought to this form at the mixer's rate (44100 Hz, where one frame of
// a 30 fps timeline is exactly 1470 samples) before they are trimmed, placed and encoded.

#include <cstdint>
#include <string>
#include <vector>

namespace contentbuild {

constexpr int kVoiceRate = 44100;
constexpr int kFrameRate = 30;
constexpr int kSamplesPerFrame = kVoiceRate / kFrameRate;

struct MonoPcm {
    int rate = kVoiceRate;
    std::vector<std::int16_t> samples;

    double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0; }
};

/// Reads a PCM WAVE file (16, 24 or 32-bit integer or 32-bit float samples), mono or stereo
/// (mixed down), at its own rate. A data chunk that claims more than the file holds (as
/// streaming writers leave it) is read to the end.
bool readWavFile(const std::string& path, MonoPcm& out, std::string& error);

/// Reads any recording the engine can decode (WAVE or Ogg Vorbis), mixed down to mono and
/// converted to 44100 Hz.
bool readRecording(const std::string& path, MonoPcm& out, std::string& error);

/// Writes a mono 16-bit PCM WAVE file.
bool writeWavFile(const std::string& path, const MonoPcm& pcm, std::string& error);

/// Converts to 44100 Hz (linear interpolation: speech carries little above the source's
/// Nyquist frequency, so nothing is lost that a listener would miss).
MonoPcm toVoiceRate(const MonoPcm& in);

/// Frames of a 30 fps timeline that `samples` samples at 44100 Hz need (rounded up).
inline int framesFor(std::size_t samples) {
    return static_cast<int>((samples + kSamplesPerFrame - 1) / kSamplesPerFrame);
}

}  // namespace contentbuild
