/*
 * Builds the complete file image in memory, then writes it to disk in a single call. wavBytes
 * appends every number through put16 and put32, which shift out the low byte first, so the bytes
 * are little-endian on any host.
 */
#include "engine/sound/WavWriter.h"

#include <fstream>

namespace engine {

namespace {
void put32(std::string& s, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        s.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    }
}
void put16(std::string& s, std::uint16_t v) {
    s.push_back(static_cast<char>(v & 0xff));
    s.push_back(static_cast<char>(v >> 8));
}
}  // namespace

std::string wavBytes(const std::vector<std::int16_t>& samples, int channels, int rate) {
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const auto blockAlign = static_cast<std::uint16_t>(channels * 2);
    std::string s;
    s.reserve(44 + dataBytes);
    s += "RIFF";
    // The RIFF size leaves out its own 8 bytes of tag and size: 100 samples make 200 data bytes
    // and 236 here, in a 244-byte file.
    put32(s, 36 + dataBytes);
    s += "WAVEfmt ";
    put32(s, 16);
    put16(s, 1);  // PCM
    put16(s, static_cast<std::uint16_t>(channels));
    put32(s, static_cast<std::uint32_t>(rate));
    put32(s, static_cast<std::uint32_t>(rate) * blockAlign);
    put16(s, blockAlign);
    put16(s, 16);
    s += "data";
    put32(s, dataBytes);
    for (const std::int16_t v : samples) {
        put16(s, static_cast<std::uint16_t>(v));
    }
    return s;
}

bool writeWavFile(const std::string& path, const std::vector<std::int16_t>& samples, int channels,
                  int rate, std::string* error) {
    const std::string bytes = wavBytes(samples, channels, rate);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open leaves the stream in a failed state and the write then does nothing, so this
    // test covers the open too.
    if (!out) {
        if (error != nullptr) {
            *error = "cannot be written";
        }
        return false;
    }
    return true;
}

}  // namespace engine
