// Decoding recordings: WAV and Ogg Vorbis through SDL_RWops, resampling to the mixer's rate,
// and every way a file can be unreadable ending in a silent buffer and one log line.

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "SoundTestSupport.h"
#include "engine/sound/Resampler.h"
#include "engine/sound/SoundDecoder.h"

namespace {

using engine::decodeSoundFile;

std::string fixture(const std::string& name) {
    return std::string(LUMIVARA_TEST_FIXTURES) + "/sound/" + name;
}

/// Rising zero crossings per second of one channel: a tone's frequency.
double frequency(const engine::SoundBuffer& b, int channel) {
    int crossings = 0;
    const int ch = b.channels();
    for (std::int64_t i = 1; i < b.frames(); ++i) {
        if (b.data()[(i - 1) * ch + channel] < 0 && b.data()[i * ch + channel] >= 0) {
            ++crossings;
        }
    }
    return crossings * 44100.0 / static_cast<double>(b.frames());
}

double peak(const engine::SoundBuffer& b) {
    int p = 0;
    for (std::int64_t i = 0; i < b.frames() * b.channels(); ++i) {
        p = std::max(p, std::abs(static_cast<int>(b.data()[i])));
    }
    return p / 32768.0;
}

struct GoodFile {
    const char* file;
    int channels;
    std::int64_t frames;     // expected length at 44100 Hz
    double leftHz, rightHz;  // tone in each channel
    bool resampleLogged;
};

void PrintTo(const GoodFile& c, std::ostream* os) {
    *os << c.file;
}

class GoodFiles : public ::testing::TestWithParam<GoodFile> {};

TEST_P(GoodFiles, DecodeToTheirToneAndLengthAtTheMixRate) {
    const GoodFile& c = GetParam();
    sound_test::LogLines log;
    const auto buffer = decodeSoundFile(fixture(c.file), c.file);
    ASSERT_EQ(buffer->channels(), c.channels);
    EXPECT_NEAR(static_cast<double>(buffer->frames()), static_cast<double>(c.frames), 2.0);
    EXPECT_NEAR(frequency(*buffer, 0), c.leftHz, 4.0);
    EXPECT_NEAR(frequency(*buffer, c.channels - 1), c.rightHz, 4.0);
    EXPECT_NEAR(peak(*buffer), 0.5, 0.03);
    EXPECT_EQ(log.count("resampled"), c.resampleLogged ? 1 : 0);
    EXPECT_EQ(log.count("silent"), 0);
}

INSTANTIATE_TEST_SUITE_P(Sound, GoodFiles,
                         ::testing::Values(GoodFile{"tone_mono.wav", 1, 22050, 440, 440, false},
                                           GoodFile{"tone_stereo.wav", 2, 22050, 440, 660, false},
                                           GoodFile{"tone_22050.wav", 1, 44099, 441, 441, true},
                                           GoodFile{"tone.ogg", 1, 44100, 440, 440, false},
                                           GoodFile{"tone_stereo.ogg", 2, 44100, 440, 660, false}),
                         [](const auto& info) { return sound_test::testName(info.param.file); });

struct BadFile {
    const char* file;
    const char* reason;  // part of the log line
};

void PrintTo(const BadFile& c, std::ostream* os) {
    *os << c.file << " (" << c.reason << ")";
}

class BadFiles : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadFiles, AreSilentWithOneLogLine) {
    const BadFile& c = GetParam();
    sound_test::LogLines log;
    const auto buffer = decodeSoundFile(fixture(c.file), c.file);
    ASSERT_NE(buffer, nullptr);
    EXPECT_TRUE(buffer->empty());
    EXPECT_EQ(buffer->name(), c.file);
    EXPECT_EQ(log.count("silent"), 1);
    EXPECT_EQ(log.count(c.reason), 1) << c.file;
}

INSTANTIATE_TEST_SUITE_P(Sound, BadFiles,
                         ::testing::Values(BadFile{"no_such_file.ogg", "cannot open"},
                                           BadFile{"garbage.wav", "no fmt chunk"},
                                           BadFile{"not_audio.ogg", "neither WAVE nor Ogg"},
                                           BadFile{"tone_8bit.wav", "8-bit"},
                                           BadFile{"truncated.ogg", "cannot decode"}),
                         [](const auto& info) { return sound_test::testName(info.param.file); });

TEST(SoundDecoder, CutShortWavKeepsWhatIsThereAndSaysSo) {
    sound_test::LogLines log;
    const auto buffer = decodeSoundFile(fixture("truncated.wav"), "truncated");
    // 10000 bytes minus the 44-byte header, two bytes a frame.
    EXPECT_EQ(buffer->frames(), (10000 - 44) / 2);
    EXPECT_EQ(log.count("cut short"), 1);
}

TEST(SoundDecoder, ReadsFromMemoryAndSkipsUnknownChunks) {
    // A WAVE file as an app package would hand it over: in memory, with a LIST chunk of odd
    // length (padded) before the data.
    std::vector<unsigned char> file;
    auto put = [&](const void* p, std::size_t n) {
        file.insert(file.end(), static_cast<const unsigned char*>(p),
                    static_cast<const unsigned char*>(p) + n);
    };
    auto u32 = [&](std::uint32_t v) { put(&v, 4); };  // the test host is little-endian
    auto u16 = [&](std::uint16_t v) { put(&v, 2); };
    const std::int16_t samples[4] = {100, -200, 300, -400};
    put("RIFF", 4);
    u32(4 + 24 + 8 + 3 + 1 + 8 + 8);
    put("WAVE", 4);
    put("fmt ", 4);
    u32(16);
    u16(1);
    u16(2);
    u32(44100);
    u32(44100 * 4);
    u16(4);
    u16(16);
    put("LIST", 4);
    u32(3);
    put("abc\0", 4);
    put("data", 4);
    u32(8);
    put(samples, 8);
    const auto buffer = engine::decodeSoundBytes(file.data(), file.size(), "memory");
    ASSERT_EQ(buffer->channels(), 2);
    ASSERT_EQ(buffer->frames(), 2);
    EXPECT_EQ(buffer->data()[0], 100);
    EXPECT_EQ(buffer->data()[3], -400);
}

TEST(Resampler, KeepsEndpointsAndInterpolatesBetween) {
    // Doubling the rate puts a midpoint between every pair of input frames.
    const std::vector<std::int16_t> in = {0, 100, -100, 1000};
    const auto out = engine::resampleLinear(in, 1, 22050, 44100);
    const std::vector<std::int16_t> expected = {0, 50, 100, 0, -100, 450, 1000};
    EXPECT_EQ(out, expected);
    // Stereo frames keep their channels apart.
    const auto stereo = engine::resampleLinear({0, 1000, 100, 0}, 2, 22050, 44100);
    const std::vector<std::int16_t> expectedStereo = {0, 1000, 50, 500, 100, 0};
    EXPECT_EQ(stereo, expectedStereo);
}

}  // namespace
