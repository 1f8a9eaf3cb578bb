#pragma once
// WAVE files built byte by byte for tests: any format tag, sample width and channel count, the
// extensible header, a padded chunk before the data, samples written as the format stores them.

#include <cstdint>
#include <cstring>
#include <fstream>
#include <initializer_list>
#include <string>
#include <vector>

namespace testing_support {

/// A WAVE file as bytes: a fmt chunk for `tag`/`bits` (the extensible form when `subFormat` is
/// set), an optional LIST chunk of odd length (padded) and the data chunk.
struct WavBytes {
    std::uint16_t tag = 1;
    std::uint16_t bits = 16;
    std::uint16_t channels = 1;
    std::uint16_t subFormat = 0;
    bool listChunk = false;
    std::vector<unsigned char> data;
    std::uint32_t rate = 44100;

    std::vector<unsigned char> file() const {
        std::vector<unsigned char> out;
        auto put = [&](const void* p, std::size_t n) {
            out.insert(out.end(), static_cast<const unsigned char*>(p),
                       static_cast<const unsigned char*>(p) + n);
        };
        auto u32 = [&](std::uint32_t v) { put(&v, 4); };  // the test host is little-endian
        auto u16 = [&](std::uint16_t v) { put(&v, 2); };
        const std::uint16_t align = static_cast<std::uint16_t>(channels * bits / 8);
        const std::uint32_t fmtSize = subFormat != 0 ? 40 : 16;
        put("RIFF", 4);
        u32(0);  // patched below
        put("WAVE", 4);
        put("fmt ", 4);
        u32(fmtSize);
        u16(tag);
        u16(channels);
        u32(rate);
        u32(rate * align);
        u16(align);
        u16(bits);
        if (subFormat != 0) {
            u16(22);
            u16(bits);
            u32(0);
            u16(subFormat);
            put("\x00\x00\x00\x00\x10\x00\x80\x00\x00\xAA\x00\x38\x9B\x71", 14);
        }
        if (listChunk) {
            put("LIST", 4);
            u32(3);
            put("abc\0", 4);
        }
        put("data", 4);
        u32(static_cast<std::uint32_t>(data.size()));
        put(data.data(), data.size());
        const auto riffSize = static_cast<std::uint32_t>(out.size() - 8);
        std::memcpy(out.data() + 4, &riffSize, 4);
        return out;
    }
};

template <typename T>
inline std::vector<unsigned char> bytesOf(std::initializer_list<T> values) {
    std::vector<unsigned char> out(values.size() * sizeof(T));
    std::memcpy(out.data(), values.begin(), out.size());
    return out;
}

inline std::vector<unsigned char> int24(const std::vector<std::int32_t>& values) {
    std::vector<unsigned char> out;
    for (const std::int32_t v : values) {
        const auto u = static_cast<std::uint32_t>(v);
        out.insert(out.end(), {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                               static_cast<unsigned char>(u >> 16)});
    }
    return out;
}

/// Writes `bytes` to `path`; false when the file cannot be written.
inline bool writeBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace testing_support
