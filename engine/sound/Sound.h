#pragma once
// A sound asset: a whole recording, made by name, that plays from its beginning each time and
// yields a channel per play. The asset holds the decoded recording while it exists; the voices
// it starts hold it too, so dropping the asset right after play() does not cut the sound, and
// the memory goes once both are gone.

#include <memory>
#include <string>

#include "engine/sound/SoundBuffer.h"
#include "engine/sound/SoundChannel.h"

namespace engine {

class SoundSystem;

class Sound {
  public:
    /// A silent asset with no name (what a default-made member holds).
    Sound() = default;

    /// Starts the recording from its beginning on a new voice. A silent asset gives the idle
    /// channel.
    SoundChannel play() const;

    const std::string& name() const { return name_; }
    /// Length in samples at the mixer rate (0 when the file could not be read).
    std::int64_t length() const { return buffer_ ? buffer_->frames() : 0; }

  private:
    friend class SoundSystem;
    Sound(std::weak_ptr<SoundSystem> system, std::string name, SoundBufferPtr buffer)
        : system_(std::move(system)), name_(std::move(name)), buffer_(std::move(buffer)) {}

    std::weak_ptr<SoundSystem> system_;
    std::string name_;
    SoundBufferPtr buffer_;
};

}  // namespace engine
