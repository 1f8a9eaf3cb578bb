#pragma once
// Where a take's samples come from: a microphone, or a WAV file standing in for one (tests,
// headless runs, machines without a capture device). Either way the app sees one channel of
// float samples in [-1, 1] at `rate()` (always kCaptureRate), pulled on the app's thread with
// takeSamples() once per tick; nothing here calls back into the app from another thread.
//
// Starting may take a moment on a real device (a sound server to reach), so start() only asks:
// the input is Opening until the device answers, then Capturing, or Failed with a reason one
// line long that a teacher can act on ("no microphone: ..."). An input that can never work
// (no capture driver, a stand-in file that cannot be read) fails the same way, so the caller
// has one path for "no microphone" and the rest of the app carries on.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/time/Clock.h"

namespace engine {

/// Samples per second of every captured take: the mixer's rate, so a take plays back as it is.
constexpr int kCaptureRate = 44100;

enum class AudioInputState {
    /// Not started, or stopped.
    Idle,
    /// start() was called; the device has not answered yet.
    Opening,
    Capturing,
    /// The stand-in file has been delivered to its end (a microphone never ends).
    Ended,
    /// Could not start; error() says why.
    Failed,
};

class AudioInput {
  public:
    virtual ~AudioInput() = default;

    /// A short name for log lines ("sdl", "wav").
    virtual const char* name() const = 0;
    /// Samples per second of what takeSamples() delivers (kCaptureRate).
    int rate() const { return kCaptureRate; }

    /// Begins capturing; samples captured before this are never delivered. Returns at once:
    /// watch state(). Calling it while Opening or Capturing changes nothing.
    virtual void start() = 0;
    /// Ends capturing; samples not yet taken are dropped. The input may be started again.
    virtual void stop() = 0;
    /// Where the input stands; see AudioInputState. Call on the app's thread.
    virtual AudioInputState state() = 0;
    /// Why the input Failed; empty otherwise.
    virtual std::string error() const = 0;

    /// Appends every sample captured since the last call to `out`; returns how many. The
    /// caller is expected to call it at least every few hundred milliseconds while capturing:
    /// a real device keeps about three seconds, and what overflows is counted in droppedSamples().
    virtual std::size_t takeSamples(std::vector<float>& out) = 0;
    /// The peak magnitude (0 to 1) of the most recent 50 ms captured: what a level meter shows.
    virtual float level() const = 0;
    /// Samples lost because takeSamples() was not called often enough (real devices only).
    virtual std::size_t droppedSamples() const { return 0; }
};

}  // namespace engine
