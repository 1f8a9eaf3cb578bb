/*
 * Averages each interleaved frame into one sample by integer division, which truncates toward
 * zero: a stereo frame of -3 and 0 gives -1.
 */
#include "engine/sound/PcmData.h"

#include <algorithm>

namespace engine {

std::vector<std::int16_t> PcmData::mixedToMono() const {
    const std::size_t n = static_cast<std::size_t>(std::max(1, channels));
    std::vector<std::int16_t> mono;
    mono.reserve(samples.size() / n);
    // The bound leaves out a trailing partial frame.
    for (std::size_t i = 0; i + n <= samples.size(); i += n) {
        int sum = 0;
        for (std::size_t c = 0; c < n; ++c) {
            sum += samples[i + c];
        }
        mono.push_back(static_cast<std::int16_t>(sum / static_cast<int>(n)));
    }
    return mono;
}

}  // namespace engine
