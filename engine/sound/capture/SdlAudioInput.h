#pragma once
// The microphone: SDL's default capture device, opened for kCaptureRate mono float. SDL converts
// from whatever the hardware gives. The device's callback, on SDL's audio thread, only copies
// into a lock-free ring and updates the level; the app's thread drains the ring in
// takeSamples().
//
// Opening a capture device can take a while (a sound server to reach, a permission to ask for),
// so start() opens it on a short-lived thread of its own where the platform has threads, and
// state() reports when it answers; the app's frames go on meanwhile. Where there are none (the
// browser, whose permission prompt does not block), it opens within start().

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "engine/sound/capture/AudioInput.h"
#include "engine/sound/capture/SampleRing.h"

namespace engine {

class SdlAudioInput final : public AudioInput {
  public:
    SdlAudioInput();
    ~SdlAudioInput() override;
    SdlAudioInput(const SdlAudioInput&) = delete;
    SdlAudioInput& operator=(const SdlAudioInput&) = delete;

    const char* name() const override { return "sdl"; }
    void start() override;
    void stop() override;
    AudioInputState state() override;
    std::string error() const override;
    std::size_t takeSamples(std::vector<float>& out) override;
    float level() const override;
    std::size_t droppedSamples() const override;

  private:
    void open();
    static void callback(void* self, unsigned char* stream, int bytes);

    std::thread opener_;
    std::atomic<AudioInputState> state_{AudioInputState::Idle};
    mutable std::mutex errorMutex_;
    std::string error_;
    unsigned device_ = 0;
    bool audioSubsystem_ = false;
    SampleRing ring_;
    std::atomic<float> level_{0};
    float levelPeak_ = 0;   // device thread only
    int levelSamples_ = 0;  // device thread only
};

}  // namespace engine
