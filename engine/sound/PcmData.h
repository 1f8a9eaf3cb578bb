#pragma once
// What a file reader hands to the decoder: interleaved 16-bit samples at the file's own rate,
// before resampling to the mixer's rate.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct PcmData {
    int rate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;
    /// Set when the file was read only in part (a truncated data chunk, a damaged page): the
    /// samples hold what could be read and the decoder logs this line.
    std::string warning;

    /// The channels averaged, frame by frame.
    std::vector<std::int16_t> mixedToMono() const;
};

}  // namespace engine
