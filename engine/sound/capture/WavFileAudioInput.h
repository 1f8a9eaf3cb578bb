#pragma once
// A WAV file standing in for the microphone, so that tests and headless runs record without a
// device. The file (16-bit PCM, mono or stereo, any rate) is mixed down to mono and converted to
// kCaptureRate when the input is made; a file that cannot be read makes an input that Fails on
// start() with the reason, exactly as a missing microphone does.
//
// Paced: from start(), as many samples are delivered as the given clock says have passed, so a
// virtual clock in a headless run (or the real one in a window) hears the file at its own
// speed; then the input is Ended. AllAtOnce: the whole file is delivered on the first
// takeSamples() after start(), for tests that only want the take.

#include <memory>
#include <string>
#include <vector>

#include "engine/sound/capture/AudioInput.h"
#include "engine/time/Clock.h"

namespace engine {

class WavFileAudioInput final : public AudioInput {
  public:
    enum class Pacing { Clock, AllAtOnce };

    /// Reads `path` now. `clock` must outlive the input (it is not used with AllAtOnce).
    WavFileAudioInput(const std::string& path, const Clock& clock, Pacing pacing = Pacing::Clock);
    /// From samples already in memory (mono, kCaptureRate).
    WavFileAudioInput(std::vector<float> samples, const Clock& clock,
                      Pacing pacing = Pacing::Clock);

    const char* name() const override { return "wav"; }
    void start() override;
    void stop() override;
    AudioInputState state() override;
    std::string error() const override { return error_; }
    std::size_t takeSamples(std::vector<float>& out) override;
    float level() const override { return level_; }

    /// The whole stand-in recording, as it will be delivered.
    const std::vector<float>& samples() const { return samples_; }

  private:
    std::size_t dueSamples() const;

    const Clock& clock_;
    Pacing pacing_;
    std::vector<float> samples_;
    std::string readError_;
    std::string error_;
    AudioInputState state_ = AudioInputState::Idle;
    Micros startedAt_ = 0;
    std::size_t delivered_ = 0;
    float level_ = 0;
};

}  // namespace engine
