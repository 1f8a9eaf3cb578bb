#pragma once
// Linear-interpolation resampling of interleaved 16-bit PCM. The app's recordings are made at
// the mixer's rate, so this only rescues a file that was not; linear is enough for speech.

#include <cstdint>
#include <vector>

namespace engine {

/// Converts `in` (interleaved, `channels` per frame) from `fromRate` to `toRate`. Output frame
/// j samples the input at time j / toRate; the last output frame is the last whole input time
/// covered, so the length is floor((frames - 1) * toRate / fromRate) + 1.
std::vector<std::int16_t> resampleLinear(const std::vector<std::int16_t>& in, int channels,
                                         int fromRate, int toRate);

}  // namespace engine
