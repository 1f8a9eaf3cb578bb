// Decoding recordings: WAV and Ogg Vorbis through SDL_RWops, resampling to the mixer's rate,
// and every way a file can be unreadable ending in a silent buffer and one log line.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "SoundTestSupport.h"
#include "engine/sound/Resampler.h"
#include "engine/sound/SoundDecoder.h"
#include "support/WavBytes.h"

namespace {

using engine::decodeSoundFile;
using testing_support::bytesOf;
using testing_support::int24;
using testing_support::WavBytes;

std::string fixture(const std::string& name) {
    return std::string(LUMIVARA_TEST_FIXTURES) + "/sound/" + name;
}

/// Rising zero crossings per second of one channel: a tone's frequency.
double frequency(const engine::SoundBuffer& b, int channel) {
    // A 440 Hz tone lasting 22050 frames has about 220 rising crossings, and 220 * 44100 / 22050
    // gives 440 back. One crossing more or less moves that by 2 Hz, so the tolerance of 4 in the
    // tests allows for the ends of the tone.
    int crossings = 0;
    const int ch = b.channels();
    for (std::int64_t i = 1; i < b.frames(); ++i) {
        // Samples are interleaved, so the same channel one frame earlier lies ch samples back.
        // Testing below zero, then zero or above, counts a sample of exactly 0 on the way up once.
        if (b.data()[(i - 1) * ch + channel] < 0 && b.data()[i * ch + channel] >= 0) {
            ++crossings;
        }
    }
    // Holds only for a buffer already at 44100 Hz. With no frames this is 0.0 / 0.0, not a number,
    // and EXPECT_NEAR fails on it.
    return crossings * 44100.0 / static_cast<double>(b.frames());
}

double peak(const engine::SoundBuffer& b) {
    int p = 0;
    for (std::int64_t i = 0; i < b.frames() * b.channels(); ++i) {
        // Taken over all channels together. As an int, -32768 has the magnitude 32768, so the
        // result stays within 0 and 1.
        p = std::max(p, std::abs(static_cast<int>(b.data()[i])));
    }
    return p / 32768.0;
}

struct GoodFile {
    const char* file;
    int channels;
    // Doubling the rate of n frames gives 2n - 1, since nothing follows the last one to
    // interpolate towards: 22050 frames become 44099.
    std::int64_t frames;     // expected length at 44100 Hz
    double leftHz, rightHz;  // tone in each channel
    bool resampleLogged;
};

// gtest finds this by argument type and prints the file name in a failure instead of the struct's
// raw bytes.
void PrintTo(const GoodFile& c, std::ostream* os) {
    *os << c.file;
}

class GoodFiles : public ::testing::TestWithParam<GoodFile> {};

TEST_P(GoodFiles, DecodeToTheirToneAndLengthAtTheMixRate) {
    const GoodFile& c = GetParam();
    sound_test::LogLines log;
    const auto buffer = decodeSoundFile(fixture(c.file), c.file);
    // Fatal on a mismatch, because the channel count picks the samples measured below.
    ASSERT_EQ(buffer->channels(), c.channels);
    EXPECT_NEAR(static_cast<double>(buffer->frames()), static_cast<double>(c.frames), 2.0);
    EXPECT_NEAR(frequency(*buffer, 0), c.leftHz, 4.0);
    // The last channel: the right one in stereo, and channel 0 again in mono, which is why mono
    // rows give the same tone twice.
    EXPECT_NEAR(frequency(*buffer, c.channels - 1), c.rightHz, 4.0);
    EXPECT_NEAR(peak(*buffer), 0.5, 0.03);
    EXPECT_EQ(log.count("resampled"), c.resampleLogged ? 1 : 0);
    EXPECT_EQ(log.count("silent"), 0);
}

// gtest accepts only letters, digits and underscores in a parameter's name, so the file names,
// which contain dots, go through testName.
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
    // The silent buffer still carries the name it was asked for under.
    EXPECT_EQ(buffer->name(), c.file);
    EXPECT_EQ(log.count("silent"), 1);
    EXPECT_EQ(log.count(c.reason), 1) << c.file;
}

// The rows fail at different stages: opening the file, finding the format, recognising the
// container, accepting the sample width and decoding the stream.
INSTANTIATE_TEST_SUITE_P(Sound, BadFiles,
                         ::testing::Values(BadFile{"no_such_file.ogg", "cannot open"},
                                           BadFile{"garbage.wav", "no fmt chunk"},
                                           BadFile{"not_audio.ogg", "neither WAVE nor Ogg"},
                                           BadFile{"tone_8bit.wav", "8-bit"},
                                           BadFile{"truncated.ogg", "cannot decode"}),
                         [](const auto& info) { return sound_test::testName(info.param.file); });

// Unlike the truncated Ogg file, which ends up silent, a WAV file that stops early still yields
// its whole frames: 9956 bytes of samples make 4978.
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
    WavBytes wav;
    wav.channels = 2;
    wav.listChunk = true;
    wav.data = bytesOf<std::int16_t>({100, -200, 300, -400});
    const std::vector<unsigned char> file = wav.file();
    const auto buffer = engine::decodeSoundBytes(file.data(), file.size(), "memory");
    ASSERT_EQ(buffer->channels(), 2);
    // Both checks are fatal because data()[3] is read below, past the end of anything shorter than
    // two stereo frames.
    ASSERT_EQ(buffer->frames(), 2);
    EXPECT_EQ(buffer->data()[0], 100);
    // First and last sample both matching shows that reading began at the data chunk itself, with
    // the LIST chunk's padding byte counted.
    EXPECT_EQ(buffer->data()[3], -400);
}

// Recorders and editors save wider samples than the 16 bits the app plays: each is rounded to
// the nearest 16-bit value, full scale stays full scale, and float beyond it is held there.
struct SampleCase {
    const char* name;
    WavBytes wav;
    std::vector<std::int16_t> expected;
};

void PrintTo(const SampleCase& c, std::ostream* os) {
    *os << c.name;
}

class SampleFormats : public ::testing::TestWithParam<SampleCase> {};

TEST_P(SampleFormats, AreReadAsTheNearest16BitSamples) {
    const SampleCase& c = GetParam();
    const std::vector<unsigned char> file = c.wav.file();
    sound_test::LogLines log;
    const auto buffer = engine::decodeSoundBytes(file.data(), file.size(), c.name);
    EXPECT_EQ(log.count("silent"), 0);
    // Copies frames() samples, which is the whole buffer only because every case is mono.
    const std::vector<std::int16_t> got(buffer->data(), buffer->data() + buffer->frames());
    EXPECT_EQ(got, c.expected);
}

// Integers are divided down to 16 bits: 0x1234ff is 0x1234 and 255/256, so 0x1235, and the 32-bit
// 0x00018000 is 1.5, so 2. Rounding 0x7fffff up would give 32768, hence the limit at 32767. Floats
// scale by 32767, so -1.0 becomes -32767 and 0.25, at 8191.75, becomes 8192. Finite values out of
// range are held at the limit, while infinity comes out as 0, like not-a-number.
INSTANTIATE_TEST_SUITE_P(
    Sound, SampleFormats,
    ::testing::Values(
        SampleCase{
            "int24",
            {1, 24, 1, 0, false, int24({0, 0x7fffff, -0x800000, 0x000080, -0x000081, 0x1234ff})},
            {0, 32767, -32768, 1, -1, 0x1235}},
        SampleCase{"int32",
                   {1, 32, 1, 0, false,
                    bytesOf<std::int32_t>({0, 0x7fffffff, INT32_MIN, 0x00018000, -0x00018001})},
                   {0, 32767, -32768, 2, -2}},
        SampleCase{"float32",
                   {3, 32, 1, 0, false, bytesOf<float>({0.0f, 0.5f, -0.5f, 1.0f, -1.0f})},
                   {0, 16384, -16384, 32767, -32767}},
        SampleCase{"float32BeyondFullScaleAndNotANumber",
                   {3, 32, 1, 0, false,
                    bytesOf<float>({2.5f, -7.0f, std::numeric_limits<float>::quiet_NaN(),
                                    std::numeric_limits<float>::infinity()})},
                   {32767, -32767, 0, 0}},
        SampleCase{
            "extensibleInt24", {0xfffe, 24, 1, 1, true, int24({0x010000, -0x010000})}, {256, -256}},
        SampleCase{
            "extensibleFloat32", {0xfffe, 32, 1, 3, false, bytesOf<float>({0.25f})}, {8192}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RefusedFormat {
    const char* name;
    WavBytes wav;
    const char* reason;
};

void PrintTo(const RefusedFormat& c, std::ostream* os) {
    *os << c.name;
}

class RefusedFormats : public ::testing::TestWithParam<RefusedFormat> {};

TEST_P(RefusedFormats, AreSilentAndSayWhichFormatItWas) {
    const RefusedFormat& c = GetParam();
    const std::vector<unsigned char> file = c.wav.file();
    sound_test::LogLines log;
    const auto buffer = engine::decodeSoundBytes(file.data(), file.size(), c.name);
    EXPECT_TRUE(buffer->empty());
    // The reason names the width or encoding found, so a refusal on other grounds would not pass.
    EXPECT_EQ(log.count(c.reason), 1) << c.name;
}

// The mu-law rows are 8 bits wide, yet the encoding has to be what is reported. In the extensible
// one that is the inner code 7, not the outer 0xfffe.
INSTANTIATE_TEST_SUITE_P(
    Sound, RefusedFormats,
    ::testing::Values(
        RefusedFormat{"float64", {3, 64, 1, 0, false, bytesOf<double>({0.5})}, "64-bit float"},
        RefusedFormat{"int12", {1, 12, 1, 0, false, {0, 0}}, "12-bit integer"},
        RefusedFormat{"muLaw", {7, 8, 1, 0, false, {0}}, "encoding 7 is not PCM"},
        RefusedFormat{"extensibleMuLaw", {0xfffe, 8, 1, 7, false, {0}}, "encoding 7"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Resampler, KeepsEndpointsAndInterpolatesBetween) {
    // Doubling the rate puts a midpoint between every pair of input frames.
    const std::vector<std::int16_t> in = {0, 100, -100, 1000};
    // Output frame k reads input position k / 2: k = 5 falls midway between -100 and 1000, giving
    // 450. Output ends at k = 6, the last input frame, so 4 frames become 7.
    const auto out = engine::resampleLinear(in, 1, 22050, 44100);
    const std::vector<std::int16_t> expected = {0, 50, 100, 0, -100, 450, 1000};
    EXPECT_EQ(out, expected);
    // Stereo frames keep their channels apart.
    const auto stereo = engine::resampleLinear({0, 1000, 100, 0}, 2, 22050, 44100);
    // The middle frame averages left with left, (0 + 100) / 2 = 50, and right with right, (1000 +
    // 0) / 2 = 500. Averaging neighbours in the array would mix the two channels.
    const std::vector<std::int16_t> expectedStereo = {0, 1000, 50, 500, 100, 0};
    EXPECT_EQ(stereo, expectedStereo);
}

}  // namespace
