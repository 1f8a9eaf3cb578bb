#pragma once
// The device for headless runs and for when none opens: it mixes on the app's thread, in
// virtual time, exactly as many samples as the engine's clock has moved on. The sample clock
// counts from the device's start time (sample = round((t - start) * 44100 / 1e6)) rather than
// summing steps, so however the time is cut into calls no rounding accumulates, and a tick due
// (k * 1e6 / 30) microseconds after the start, rounded either way, lands on sample k * 1470.
//
// Everything the engine does between two calls happens, as far as the audio is concerned, at
// the sample where the earlier call stopped: the engine catches the device up to "now" before
// it issues a command, so a command lands on the sample of the moment it was given.

#include <vector>

#include "engine/sound/AudioOutput.h"
#include "engine/sound/Mixer.h"

namespace engine {

class NullAudioOutput final : public AudioOutput {
  public:
    /// Mixes from `mixer`; sample 0 is at clock time `start`.
    NullAudioOutput(Mixer& mixer, Micros start, int bufferFrames = kBlockFrames);

    const char* name() const override { return "null"; }
    bool realTime() const override { return false; }
    int bufferFrames() const override { return blockFrames_; }
    void advanceTo(Micros now) override;

    /// Mixes `frames` more samples regardless of the clock (for an explicit advance; the clock
    /// mapping then runs ahead by the same amount, and advanceTo waits for time to catch up).
    void advanceFrames(std::int64_t frames);
    /// Samples mixed since the start.
    std::int64_t mixedUpTo() const { return mixed_; }

    /// Appends every mixed frame (interleaved stereo) to `sink` from now on; null stops it.
    /// For tests that listen to the output.
    void setCapture(std::vector<float>* sink) { capture_ = sink; }

    static constexpr int kBlockFrames = 256;

  private:
    Mixer& mixer_;
    int blockFrames_;
    Micros origin_;
    std::int64_t mixed_ = 0;
    std::vector<float> block_;
    std::vector<float>* capture_ = nullptr;
};

}  // namespace engine
