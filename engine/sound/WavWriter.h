#pragma once
// Writes 16-bit PCM as a canonical WAVE file (one "fmt " chunk of 16 bytes, then "data"), the
// form every reader takes. Samples are interleaved when there is more than one channel.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

/// The whole file as bytes.
std::string wavBytes(const std::vector<std::int16_t>& samples, int channels, int rate);

/// Writes the file; false with a reason when it cannot be written.
bool writeWavFile(const std::string& path, const std::vector<std::int16_t>& samples, int channels,
                  int rate, std::string* error = nullptr);

}  // namespace engine
