#include "engine/sound/SoundBuffer.h"

#include <utility>

namespace engine {

// Any channel count but 2 is taken as mono. The frame count is computed from the members before
// it, so they must stay declared ahead of it; five stereo samples make two frames.
SoundBuffer::SoundBuffer(std::string name, int channels, std::vector<std::int16_t> samples)
    : name_(std::move(name)),
      channels_(channels == 2 ? 2 : 1),
      samples_(std::move(samples)),
      frames_(static_cast<std::int64_t>(samples_.size()) / channels_) {}

std::shared_ptr<const SoundBuffer> SoundBuffer::silent(std::string name) {
    return std::make_shared<const SoundBuffer>(std::move(name), 1, std::vector<std::int16_t>{});
}

}  // namespace engine
