#include "engine/sound/NullAudioOutput.h"

#include <algorithm>

#include "engine/sound/AudioFormat.h"

namespace engine {

NullAudioOutput::NullAudioOutput(Mixer& mixer, Micros start, int bufferFrames)
    : mixer_(mixer),
      blockFrames_(std::max(1, bufferFrames)),
      origin_(start),
      block_(static_cast<std::size_t>(blockFrames_) * kMixChannels) {}

void NullAudioOutput::advanceTo(Micros now) {
    const std::int64_t target = sampleAtMicros(now - origin_);
    if (target > mixed_) {
        advanceFrames(target - mixed_);
    } else {
        // No sample is due yet, but the commands given so far take effect now: a stopped voice
        // hands its recording back at once rather than on the next sample.
        mixer_.render(block_.data(), 0);
    }
}

void NullAudioOutput::advanceFrames(std::int64_t frames) {
    while (frames > 0) {
        const int n = static_cast<int>(std::min<std::int64_t>(frames, blockFrames_));
        mixer_.render(block_.data(), n);
        if (capture_ != nullptr) {
            capture_->insert(capture_->end(), block_.begin(), block_.begin() + 2 * n);
        }
        frames -= n;
        mixed_ += n;
    }
}

}  // namespace engine
