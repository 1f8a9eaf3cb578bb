/*
 * Reads a RIFF/WAVE stream into 16-bit samples. readWav walks the chunks in file order: the fmt
 * chunk is checked and picks a converter from a table, the data chunk is read and converted sample
 * by sample, and others are skipped. The fmt chunk must come before the data chunk, and reading
 * ends with the first data chunk. A short data chunk still succeeds with a warning, whereas a bad
 * header or format fails with an error. readWavFile adds opening and closing the file.
 */
#include "engine/sound/WavReader.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace engine {

namespace {

// Refuse chunk sizes beyond this: no recording of the app comes near it, and a damaged size
// field must not make us try to allocate gigabytes.
constexpr std::uint32_t kMaxDataBytes = 512u * 1024u * 1024u;

bool readExact(SDL_RWops* rw, void* dst, std::size_t n) {
    return SDL_RWread(rw, dst, 1, n) == n;
}

// Building the value byte by byte works on either byte order and at any alignment. The bytes 44 AC
// 00 00 give 68 + 172 * 256 = 44100.
std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

std::uint16_t le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

bool skip(SDL_RWops* rw, std::uint32_t n) {
    // A seek may succeed even beyond the end of a file. The cut then shows when the next chunk
    // header cannot be read.
    if (SDL_RWseek(rw, n, RW_SEEK_CUR) >= 0) {
        return true;
    }
    // Not seekable: read through.
    std::array<unsigned char, 512> scratch{};
    // Skipping 1100 bytes reads 512, 512 and then 76.
    while (n > 0) {
        const std::uint32_t step =
            n < scratch.size() ? n : static_cast<std::uint32_t>(scratch.size());
        if (!readExact(rw, scratch.data(), step)) {
            return false;
        }
        n -= step;
    }
    return true;
}

constexpr std::uint16_t kIntegerPcm = 1;
constexpr std::uint16_t kFloatPcm = 3;

// The decoder works in 16 bits: wider samples are rounded to it (speech loses nothing a listener
// hears), and float samples beyond full scale are held at it.
std::int16_t clampTo16(long v) {
    return static_cast<std::int16_t>(std::clamp(v, -32768L, 32767L));
}
std::int16_t fromInt16(const unsigned char* p) {
    // The cast brings back the sign: bytes FF FF are 65535 unsigned and become -1.
    return static_cast<std::int16_t>(le16(p));
}
std::int16_t fromInt24(const unsigned char* p) {
    // The three bytes in the top of a 32-bit word keep the sign; rounding to nearest then.
    const std::uint32_t raw = static_cast<std::uint32_t>(p[0]) << 8 |
                              static_cast<std::uint32_t>(p[1]) << 16 |
                              static_cast<std::uint32_t>(p[2]) << 24;
    const auto word = static_cast<std::int32_t>(raw);
    // Adding half of 65536 before the shift rounds instead of cutting off. A 24-bit sample of 128
    // is the word 32768, and 65536 >> 16 gives 1 where the bare shift would give 0.
    return clampTo16((static_cast<long>(word) + (1L << 15)) >> 16);
}
std::int16_t fromInt32(const unsigned char* p) {
    const auto word = static_cast<std::int32_t>(le32(p));
    return clampTo16((static_cast<long>(word) + (1L << 15)) >> 16);
}
std::int16_t fromFloat32(const unsigned char* p) {
    const std::uint32_t raw = le32(p);
    float v = 0;
    // Copying the bits is the defined way to view an integer as a float; a pointer cast would
    // break the aliasing rules.
    std::memcpy(&v, &raw, sizeof v);
    // NaN and infinities become silence, because lround has no usable result for them.
    if (!std::isfinite(v)) {
        return 0;
    }
    // Scaling by 32767 keeps both ends symmetric: 1.0 gives 32767 and -1.0 gives -32767. A sample
    // of 0.5 is 16383.5 and rounds away from zero to 16384.
    return clampTo16(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

// One readable encoding: the tag and width that select it, and the function that turns one stored
// sample into 16 bits.
struct SampleFormat {
    std::uint16_t tag;
    int bits;
    std::int16_t (*read)(const unsigned char*);

    std::size_t bytes() const { return static_cast<std::size_t>(bits / 8); }
};

// A new row is enough to make readWav accept another format, but the error text there lists the
// readable widths and has to be kept in step.
constexpr SampleFormat kSampleFormats[] = {
    {kIntegerPcm, 16, fromInt16},
    {kIntegerPcm, 24, fromInt24},
    {kIntegerPcm, 32, fromInt32},
    {kFloatPcm, 32, fromFloat32},
};

const SampleFormat* sampleFormat(std::uint16_t tag, int bits) {
    for (const SampleFormat& f : kSampleFormats) {
        if (f.tag == tag && f.bits == bits) {
            return &f;
        }
    }
    return nullptr;
}

}  // namespace

bool readWav(SDL_RWops* rw, PcmData& out, std::string& error) {
    out = PcmData{};
    unsigned char header[12];
    if (!readExact(rw, header, sizeof header) || std::memcmp(header, "RIFF", 4) != 0 ||
        std::memcmp(header + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    bool haveFormat = false;
    int blockAlign = 0;
    const SampleFormat* sample = nullptr;
    for (;;) {
        unsigned char chunk[8];
        // The end of the stream is met here when no data chunk turned up, so the message depends
        // on whether a fmt chunk was seen.
        if (!readExact(rw, chunk, sizeof chunk)) {
            error = haveFormat ? "no data chunk" : "no fmt chunk";
            return false;
        }
        const std::uint32_t size = le32(chunk + 4);
        // RIFF chunks start on even offsets, and the pad byte is not counted in the size: a chunk
        // of 5 bytes takes up 6.
        const bool padded = (size & 1u) != 0;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below reach up to byte 16, and the buffer holds 1024.
            if (size < 16 || size > 1024) {
                error = "bad fmt chunk size";
                return false;
            }
            unsigned char fmt[1024];
            if (!readExact(rw, fmt, size) || (padded && !skip(rw, 1))) {
                error = "fmt chunk cut short";
                return false;
            }
            std::uint16_t tag = le16(fmt);
            // WAVE_FORMAT_EXTENSIBLE keeps the real format in the first two bytes of its GUID.
            if (tag == 0xFFFE && size >= 26) {
                tag = le16(fmt + 24);
            }
            const int channels = le16(fmt + 2);
            const std::uint32_t rate = le32(fmt + 4);
            blockAlign = le16(fmt + 12);
            const int bits = le16(fmt + 14);
            sample = sampleFormat(tag, bits);
            if (sample == nullptr) {
                error = tag == kIntegerPcm || tag == kFloatPcm
                            ? std::to_string(bits) + "-bit " +
                                  (tag == kFloatPcm ? "float" : "integer") +
                                  " samples (16, 24 and 32-bit integer and 32-bit float are read)"
                            : "encoding " + std::to_string(tag) + " is not PCM";
                return false;
            }
            if (channels < 1 || channels > 2) {
                error = std::to_string(channels) + " channels (only mono and stereo are read)";
                return false;
            }
            if (rate < 1000 || rate > 384000) {
                error = "sample rate " + std::to_string(rate) + " out of range";
                return false;
            }
            // Conversion steps through the data by sample width alone, so samples must be packed
            // without gaps: stereo 24-bit needs exactly 2 * 3 = 6. The check also rules out a zero
            // alignment, which divides the byte count later.
            if (static_cast<std::size_t>(blockAlign) !=
                static_cast<std::size_t>(channels) * sample->bytes()) {
                error = "block alignment does not match the format";
                return false;
            }
            out.channels = channels;
            out.rate = static_cast<int>(rate);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Without the format there is no converter to call and no alignment to divide by.
            if (!haveFormat) {
                error = "data chunk before fmt chunk";
                return false;
            }
            std::uint32_t want = size;
            if (want > kMaxDataBytes) {
                // Streaming writers leave 0xFFFFFFFF here; read what the file really holds.
                want = kMaxDataBytes;
            }
            // A source that cannot tell its size gives -1, and the buffer is then bounded by
            // kMaxDataBytes alone.
            const Sint64 remaining = SDL_RWsize(rw) >= 0 ? SDL_RWsize(rw) - SDL_RWtell(rw) : -1;
            if (remaining >= 0 && static_cast<Sint64>(want) > remaining) {
                want = static_cast<std::uint32_t>(remaining);
            }
            std::vector<unsigned char> bytes(want);
            const std::size_t got = want == 0 ? 0 : SDL_RWread(rw, bytes.data(), 1, want);
            // Only whole frames are kept. With 10 bytes of stereo 16-bit data the alignment is 4,
            // so 2 frames or 4 samples are converted and the last 2 bytes are ignored.
            const std::size_t frames = got / static_cast<std::size_t>(blockAlign);
            out.samples.resize(frames * static_cast<std::size_t>(out.channels));
            for (std::size_t i = 0; i < out.samples.size(); ++i) {
                out.samples[i] = sample->read(bytes.data() + i * sample->bytes());
            }
            // The comparison is with the size the file declared, not the limited one, so a
            // 0xFFFFFFFF placeholder also leads to this warning.
            if (got < size) {
                out.warning = "data chunk cut short: " + std::to_string(got) + " of " +
                              std::to_string(size) + " bytes";
            }
            return true;
        } else {
            if (!skip(rw, size + (padded ? 1u : 0u))) {
                error = "chunk cut short";
                return false;
            }
        }
    }
}

bool readWavFile(const std::string& path, PcmData& out, std::string& error) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) {
        error = std::string("cannot be opened (") + SDL_GetError() + ")";
        return false;
    }
    // The result is held until the file is closed, so success and failure both release it.
    const bool ok = readWav(rw, out, error);
    SDL_RWclose(rw);
    return ok;
}

}  // namespace engine
