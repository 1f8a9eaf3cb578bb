#pragma once
// A decoded recording: 16-bit PCM at the mixer's rate, mono or stereo, interleaved. Buffers are
// immutable once made and shared by reference count between the assets, clips and mixer voices
// that use them, so one recording is decoded once however many times it plays, and its memory
// goes when the last user lets go (always on the app's thread: the mixer hands its references
// back rather than freeing memory on the audio thread).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class SoundBuffer {
  public:
    /// Takes interleaved samples at kMixRate; `channels` is 1 or 2.
    SoundBuffer(std::string name, int channels, std::vector<std::int16_t> samples);

    /// A buffer with no samples, what a recording that could not be read becomes.
    static std::shared_ptr<const SoundBuffer> silent(std::string name);

    /// The name it was loaded under (for log lines and `state sounds`).
    const std::string& name() const { return name_; }
    /// 1 (mono) or 2 (stereo).
    int channels() const { return channels_; }
    /// Length in sample frames (one frame = one sample per channel).
    std::int64_t frames() const { return frames_; }
    bool empty() const { return frames_ == 0; }
    /// Interleaved samples, frames() * channels() of them.
    const std::int16_t* data() const { return samples_.data(); }

  private:
    std::string name_;
    int channels_;
    std::vector<std::int16_t> samples_;
    std::int64_t frames_;
};

using SoundBufferPtr = std::shared_ptr<const SoundBuffer>;

}  // namespace engine
