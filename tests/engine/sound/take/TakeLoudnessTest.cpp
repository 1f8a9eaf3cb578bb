// Loudness: the measure agrees with EBU R128 on a reference tone, and every kind of take comes
// out within 1 LU of the target with its peaks under the ceiling.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TakeFixtures.h"
#include "engine/sound/take/TakeLoudness.h"

namespace {

using take_test::Burst;

float peakOf(const engine::Take& take) {
    float peak = 0;
    for (const float v : take.samples) {
        peak = std::max(peak, std::fabs(v));
    }
    return peak;
}

TEST(TakeLoudness, AReferenceToneMeasuresAsR128SaysItShould) {
    // A 1 kHz sine of amplitude 0.1 on one channel: mean square 0.005 is -23.0 dB, and the
    // measure's -0.691 offsets the K filter's gain at 1 kHz, so -23.0 LUFS.
    const engine::Take tone = take_test::makeBurst(
        {.silenceBeforeMs = 0, .toneMs = 3000, .silenceAfterMs = 0, .amplitude = 0.1f, .hz = 1000});
    const auto lufs = engine::integratedLoudness(tone);
    ASSERT_TRUE(lufs.has_value());
    EXPECT_NEAR(*lufs, -23.0, 0.3);
}

TEST(TakeLoudness, SilenceHasNoLoudness) {
    EXPECT_FALSE(engine::integratedLoudness(engine::Take{}).has_value());
    const engine::Take silence{engine::kCaptureRate, std::vector<float>(44100, 0.0f)};
    EXPECT_FALSE(engine::integratedLoudness(silence).has_value());
    const engine::LevelledTake levelled = engine::levelLoudness(silence);
    EXPECT_FALSE(levelled.after.has_value());
    EXPECT_EQ(levelled.take.samples, silence.samples);
}

struct LevelCase {
    const char* name;
    engine::Take take;
};

engine::Take peakyTake() {
    // A quiet tone with a loud click every 100 ms: lifting it to the target needs the limiter.
    engine::Take take = take_test::makeBurst(
        {.silenceBeforeMs = 0, .toneMs = 1200, .silenceAfterMs = 0, .amplitude = 0.02f});
    for (std::size_t i = 0; i < take.samples.size(); i += 4410) {
        for (std::size_t k = 0; k < 40 && i + k < take.samples.size(); ++k) {
            take.samples[i + k] = 0.6f;
        }
    }
    return take;
}

std::vector<LevelCase> levelCases() {
    return {
        {"Quiet",
         take_test::makeBurst({.silenceBeforeMs = 5, .silenceAfterMs = 8, .amplitude = 0.02f})},
        {"Loud", take_test::makeBurst(
                     {.silenceBeforeMs = 5, .silenceAfterMs = 8, .amplitude = 0.8f, .hz = 440})},
        // One syllable, shorter than the measure's 400 ms blocks.
        {"ShortSyllable",
         take_test::makeBurst(
             {.silenceBeforeMs = 5, .toneMs = 180, .silenceAfterMs = 8, .amplitude = 0.1f})},
        {"LongPhrase",
         take_test::makeBurst(
             {.silenceBeforeMs = 5, .toneMs = 4000, .silenceAfterMs = 8, .amplitude = 0.2f})},
        {"PeakyNeedsTheLimiter", peakyTake()},
    };
}

class LevelCases : public testing::TestWithParam<LevelCase> {};

TEST_P(LevelCases, ComesOutWithinOneLuOfTheTargetUnderTheCeiling) {
    const engine::LoudnessSettings settings;
    const engine::LevelledTake levelled = engine::levelLoudness(GetParam().take, settings);
    ASSERT_TRUE(levelled.after.has_value());
    EXPECT_NEAR(*levelled.after, settings.targetLufs, 1.0);
    EXPECT_LE(peakOf(levelled.take), settings.peakCeiling + 1e-6f);
    EXPECT_EQ(levelled.take.samples.size(), GetParam().take.samples.size());
}

INSTANTIATE_TEST_SUITE_P(Takes, LevelCases, testing::ValuesIn(levelCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TakeLoudness, ThePeakyTakeIsLimitedRatherThanLeftShort) {
    const engine::LevelledTake levelled = engine::levelLoudness(peakyTake());
    EXPECT_TRUE(levelled.limited);
}

}  // namespace
