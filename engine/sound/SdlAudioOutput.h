#pragma once
// The real device: an SDL audio device opened for 44100 Hz stereo float with a small buffer,
// whose callback, on SDL's audio thread, does nothing but Mixer::render. SDL converts to
// whatever the hardware wants, so the mixer always sees its own format.

#include <memory>
#include <string>

#include "engine/sound/AudioOutput.h"
#include "engine/sound/Mixer.h"

namespace engine {

class SdlAudioOutput final : public AudioOutput {
  public:
    /// Starts SDL's audio, opens the default device and starts it pulling from `mixer`. Null
    /// when no device opens (no audio driver, no hardware), with the reason in `whyNot`. Writes
    /// nothing to the debug log, so that it may run on a thread of its own
    /// (AudioDeviceOpener); the audio library's own messages are dropped.
    static std::unique_ptr<SdlAudioOutput> open(Mixer& mixer, int bufferFrames,
                                                std::string& whyNot);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    const char* name() const override { return "sdl"; }
    std::string describe() const override;
    bool realTime() const override { return true; }
    int bufferFrames() const override { return bufferFrames_; }
    void advanceTo(Micros) override {}

  private:
    SdlAudioOutput(Mixer& mixer, int bufferFrames) : mixer_(mixer), bufferFrames_(bufferFrames) {}
    static void callback(void* self, unsigned char* stream, int bytes);

    Mixer& mixer_;
    int bufferFrames_;
    unsigned device_ = 0;
    std::string driver_;
};

}  // namespace engine
