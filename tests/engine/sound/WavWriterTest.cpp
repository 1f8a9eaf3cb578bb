// The one WAVE writer: what it writes, the engine's own decoder reads back sample for sample.

#include "engine/sound/WavWriter.h"

#include <gtest/gtest.h>

#include "engine/sound/SoundBuffer.h"
#include "engine/sound/SoundDecoder.h"

namespace {

TEST(WavWriter, WritesWhatTheDecoderReadsBackMonoAndStereo) {
    // The list holds both 16-bit extremes and small values of either sign, so a wrong byte order
    // or a lost sign would show up. Eight samples split evenly into 8 mono or 4 stereo frames.
    const std::vector<std::int16_t> samples = {0, 1, -1, 32767, -32768, 1234, -4321, 7};
    for (int channels : {1, 2}) {
        const std::string bytes = engine::wavBytes(samples, channels, 44100);
        // A 44-byte header comes before two bytes per sample: 44 + 8 * 2 = 60 bytes for either
        // channel count.
        ASSERT_EQ(bytes.size(), 44 + samples.size() * 2);
        EXPECT_EQ(bytes.substr(0, 4), "RIFF");
        EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
        auto buffer = engine::decodeSoundBytes(bytes.data(), bytes.size(), "written");
        ASSERT_NE(buffer, nullptr) << channels;
        EXPECT_EQ(buffer->channels(), channels);
        EXPECT_EQ(buffer->frames(), static_cast<std::int64_t>(samples.size()) / channels);
        EXPECT_EQ(std::vector<std::int16_t>(buffer->data(), buffer->data() + samples.size()),
                  samples);
    }
}

TEST(WavWriter, AFileThatCannotBeWrittenSaysSo) {
    std::string error;
    // The folder does not exist, so opening the file fails, and the reason comes back through the
    // last argument.
    EXPECT_FALSE(engine::writeWavFile("/nonexistent-folder/x.wav", {1, 2}, 1, 8000, &error));
    EXPECT_EQ(error, "cannot be written");
}

}  // namespace
