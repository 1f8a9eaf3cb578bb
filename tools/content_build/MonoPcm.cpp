#include "tools/content_build/MonoPcm.h"

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/sound/Resampler.h"
#include "engine/sound/SoundDecoder.h"
#include "engine/sound/WavWriter.h"

namespace contentbuild {

namespace {

std::uint32_t le32(const unsigned char* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

}  // namespace

bool readWavFile(const std::string& path, MonoPcm& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot be read";
        return false;
    }
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    if (bytes.size() < 12 || std::memcmp(b, "RIFF", 4) != 0 || std::memcmp(b + 8, "WAVE", 4) != 0) {
        error = "not a WAVE file";
        return false;
    }
    int channels = 0, rate = 0, bits = 0;
    bool formatSeen = false;
    std::size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const std::uint32_t size = le32(b + pos + 4);
        const std::size_t body = pos + 8;
        if (std::memcmp(b + pos, "fmt ", 4) == 0 && size >= 16 && body + 16 <= bytes.size()) {
            std::uint16_t tag = le16(b + body);
            channels = le16(b + body + 2);
            rate = static_cast<int>(le32(b + body + 4));
            bits = le16(b + body + 14);
            if (tag == 0xfffe && size >= 40 && body + 26 <= bytes.size()) {
                tag = le16(b + body + 24);  // the sub-format of an extensible header
            }
            if (tag != 1 || bits != 16 || (channels != 1 && channels != 2) || rate <= 0) {
                error = "only 16-bit PCM, mono or stereo, is read (format " + std::to_string(tag) +
                        ", " + std::to_string(bits) + " bits, " + std::to_string(channels) +
                        " channels)";
                return false;
            }
            formatSeen = true;
        } else if (std::memcmp(b + pos, "data", 4) == 0) {
            if (!formatSeen) {
                error = "data comes before the format";
                return false;
            }
            const std::size_t available = bytes.size() - body;
            const std::size_t length = size > available ? available : size;
            const std::size_t frames = length / (2 * static_cast<std::size_t>(channels));
            out.rate = rate;
            out.samples.resize(frames);
            for (std::size_t i = 0; i < frames; ++i) {
                const unsigned char* s = b + body + i * 2 * static_cast<std::size_t>(channels);
                int v = static_cast<std::int16_t>(le16(s));
                if (channels == 2) {
                    v = (v + static_cast<std::int16_t>(le16(s + 2))) / 2;
                }
                out.samples[i] = static_cast<std::int16_t>(v);
            }
            return true;
        }
        pos = body + size + (size & 1);
    }
    error = "no data chunk";
    return false;
}

bool readRecording(const std::string& path, MonoPcm& out, std::string& error) {
    MonoPcm wav;
    std::string wavError;
    if (readWavFile(path, wav, wavError)) {
        out = toVoiceRate(wav);
        return true;
    }
    engine::SoundBufferPtr buffer = engine::decodeSoundFile(path, path);
    if (!buffer || buffer->empty()) {
        error = "cannot be decoded (" + wavError + "; not Ogg Vorbis either)";
        return false;
    }
    out.rate = kVoiceRate;
    out.samples.resize(static_cast<std::size_t>(buffer->frames()));
    const std::int16_t* data = buffer->data();
    for (std::size_t i = 0; i < out.samples.size(); ++i) {
        out.samples[i] = buffer->channels() == 2
                             ? static_cast<std::int16_t>((data[2 * i] + data[2 * i + 1]) / 2)
                             : data[i];
    }
    return true;
}

bool writeWavFile(const std::string& path, const MonoPcm& pcm, std::string& error) {
    return engine::writeWavFile(path, pcm.samples, 1, pcm.rate, &error);
}

MonoPcm toVoiceRate(const MonoPcm& in) {
    if (in.rate == kVoiceRate || in.samples.empty()) {
        MonoPcm out = in;
        out.rate = kVoiceRate;
        return out;
    }
    MonoPcm out;
    out.samples = engine::resampleLinear(in.samples, 1, in.rate, kVoiceRate);
    return out;
}

}  // namespace contentbuild
