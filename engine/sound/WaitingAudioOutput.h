#pragma once
// The device while it is still being opened: it mixes nothing, so every command given meanwhile
// waits in the mixer's queue and takes effect, in order, at the real device's first buffer. A
// sound started before the device opened is therefore heard whole once it opens, late by the
// wait; one stopped meanwhile is never heard.

#include "engine/sound/AudioOutput.h"

namespace engine {

class WaitingAudioOutput final : public AudioOutput {
  public:
    explicit WaitingAudioOutput(int bufferFrames) : bufferFrames_(bufferFrames) {}

    const char* name() const override { return "waiting"; }
    bool realTime() const override { return true; }
    int bufferFrames() const override { return bufferFrames_; }
    void advanceTo(Micros) override {}

  private:
    int bufferFrames_;
};

}  // namespace engine
