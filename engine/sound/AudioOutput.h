#pragma once
// Where the mixer's output goes. Two kinds stand behind this interface: a real device, whose
// own thread pulls buffers from the mixer in real time (SdlAudioOutput), and a null device
// that mixes on the app's thread in virtual time, as far as the engine's clock has moved
// (NullAudioOutput) — headless runs, tests, and machines where no device opens. Both drive the
// very same Mixer, so a voice ends on the same sample either way.

#include <cstdint>
#include <string>

#include "engine/time/Clock.h"

namespace engine {

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;

    /// A short name for log lines ("sdl", "null").
    virtual const char* name() const = 0;
    /// What the device is, for the log line that reports it open ("alsa, 256-frame buffer").
    virtual std::string describe() const { return name(); }
    /// True when a device thread mixes on its own; false when mixing happens in advanceTo().
    virtual bool realTime() const = 0;
    /// Frames per mix call.
    virtual int bufferFrames() const = 0;
    /// Null device: mixes every sample up to clock time `now` (see sampleAtMicros); commands
    /// posted before the call take effect at the sample where the previous call stopped. A
    /// real device ignores it: its own thread keeps time.
    virtual void advanceTo(Micros now) = 0;
};

}  // namespace engine
