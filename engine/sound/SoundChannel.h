#pragma once
// The handle one play of a sound asset yields. It can be asked whether the sound still plays
// and be stopped; stopping a channel whose sound has ended, or a default-made one that never
// played anything, does nothing. A default-made channel is the idle channel: a valid object to
// hold before anything has played, so the app never needs a null check.

#include <memory>

#include "engine/sound/Mixer.h"

namespace engine {

class SoundSystem;

class SoundChannel {
  public:
    /// The idle channel.
    SoundChannel() = default;

    /// Silences this play at once; no effect when it already ended or never began.
    void stop();
    /// True while the sound is still sounding.
    bool playing() const;
    /// The voice behind it (0 for the idle channel); for diagnostics.
    VoiceId voice() const { return voice_; }

  private:
    friend class SoundSystem;
    SoundChannel(std::weak_ptr<SoundSystem> system, VoiceId voice)
        : system_(std::move(system)), voice_(voice) {}

    std::weak_ptr<SoundSystem> system_;
    VoiceId voice_ = 0;
};

}  // namespace engine
