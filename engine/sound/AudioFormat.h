#pragma once
// The one audio format the engine mixes in, and the mapping between the content's frames, the
// clock's microseconds and the mixer's samples.
//
// 44100 Hz is chosen because the content runs at 30 frames per second and 44100 / 30 = 1470 is
// a whole number: every frame of a timeline covers exactly 1470 samples of its recording, so a
// clip's playhead and its audio can stay in step to the sample without any rounding carry.

#include <cstdint>

#include "engine/time/Clock.h"

namespace engine {

/// Samples per second of every decoded buffer and of the mixer's output.
constexpr int kMixRate = 44100;
/// Output channels (interleaved left, right).
constexpr int kMixChannels = 2;
/// The content's frame rate; a clip advances one frame per tick of this rate.
constexpr int kContentFrameRate = 30;
/// Samples that one frame of a timeline spans.
constexpr std::int64_t kSamplesPerFrame = kMixRate / kContentFrameRate;
static_assert(kSamplesPerFrame * kContentFrameRate == kMixRate,
              "frames and samples must divide evenly to stay in step");
/// Default frames per device callback: about 5.8 ms at 44100 Hz.
constexpr int kDefaultBufferFrames = 256;

/// The sample index at clock time `t`, rounded to the nearest sample. Rounding (not truncating)
/// matters: a tick scheduled at round(k * 1e6 / 30) microseconds maps back to exactly k * 1470.
constexpr std::int64_t sampleAtMicros(Micros t) {
    return t >= 0 ? (t * kMixRate + 500000) / 1000000 : -((-t * kMixRate + 500000) / 1000000);
}

/// The first sample of frame `frame` (counted from 1) in a recording that begins at frame 1.
constexpr std::int64_t frameStartSample(int frame) {
    return static_cast<std::int64_t>(frame - 1) * kSamplesPerFrame;
}

}  // namespace engine
