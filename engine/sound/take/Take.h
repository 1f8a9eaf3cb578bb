#pragma once
// One recording of one item as the microphone gave it: a single channel of float samples in
// [-1, 1]. Every take the engine processes is at kCaptureRate.

#include <cstddef>
#include <vector>

#include "engine/sound/capture/AudioInput.h"

namespace engine {

struct Take {
    int rate = kCaptureRate;
    std::vector<float> samples;

    double seconds() const { return rate > 0 ? static_cast<double>(samples.size()) / rate : 0.0; }
    /// The sample `ms` milliseconds in (rounded), for settings given in milliseconds.
    std::size_t samplesIn(double ms) const {
        return static_cast<std::size_t>(ms * rate / 1000.0 + 0.5);
    }
};

}  // namespace engine
