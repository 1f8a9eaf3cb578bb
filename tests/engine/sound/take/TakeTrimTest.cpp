// Trimming finds the voice's edges to within 10 ms in quiet and noisy rooms, keeps a faded
// margin, and leaves nothing of a take without a voice.

#include <gtest/gtest.h>

#include <cmath>

#include "TakeFixtures.h"
#include "engine/sound/take/TakeTrim.h"

namespace {

using take_test::Burst;
using take_test::msBetween;

struct TrimCase {
    const char* name;
    Burst burst;
};

const TrimCase kTrimCases[] = {
    {"QuietRoom", {}},
    {"HissingRoom", {.noiseDb = -55}},
    {"NoisyRoomLoudVoice", {.amplitude = 0.5f, .noiseDb = -42}},
    {"FaintVoice", {.amplitude = 0.03f, .noiseDb = -65}},
    {"VoiceFromTheFirstSample", {.silenceBeforeMs = 0, .silenceAfterMs = 0}},
    {"LongSilences", {.silenceBeforeMs = 2500, .toneMs = 300, .silenceAfterMs = 1800}},
    // A soft consonant before the vowel belongs to the voice and must not be cut off.
    {"SoftConsonantFirst", {.noiseDb = -60, .consonantMs = 60, .consonantBelowDb = 22}},
};

class TrimCases : public testing::TestWithParam<TrimCase> {};

TEST_P(TrimCases, FindsTheVoiceEdgesToWithinTenMilliseconds) {
    const Burst& b = GetParam().burst;
    const engine::Take take = take_test::makeBurst(b);
    const engine::VoiceSpan voice = engine::findVoice(take);
    ASSERT_FALSE(voice.empty());
    EXPECT_LE(msBetween(voice.begin, take_test::voiceBegin(b)), 10.0);
    EXPECT_LE(msBetween(voice.end, take_test::voiceEnd(b)), 10.0);
}

TEST_P(TrimCases, TheTrimmedTakeIsTheVoiceWithItsMarginsFaded) {
    const Burst& b = GetParam().burst;
    const engine::Take take = take_test::makeBurst(b);
    const engine::TakeTrimSettings settings;
    const engine::Take trimmed = engine::trimSilence(take, settings);
    const double voiceMs = msBetween(take_test::voiceBegin(b), take_test::voiceEnd(b));
    // At most the margins and 10 ms at each edge beyond the voice; never much less than it.
    EXPECT_LE(trimmed.seconds() * 1000, voiceMs + settings.leadMs + settings.tailMs + 20);
    EXPECT_GE(trimmed.seconds() * 1000, voiceMs - 20);
    ASSERT_FALSE(trimmed.samples.empty());
    // The ends start and stop at (near) zero, whatever was cut there.
    EXPECT_LT(std::fabs(trimmed.samples.front()), 0.02f);
    EXPECT_LT(std::fabs(trimmed.samples.back()), 0.02f);
}

INSTANTIATE_TEST_SUITE_P(Takes, TrimCases, testing::ValuesIn(kTrimCases),
                         [](const auto& info) { return std::string(info.param.name); });

/// The burst with a knock of `ms` (full of noise at 0.6) starting at `atMs`.
engine::Take withKnock(const Burst& b, double atMs, double ms) {
    engine::Take take = take_test::makeBurst(b);
    const std::size_t from = take_test::samplesIn(atMs);
    for (std::size_t i = 0; i < take_test::samplesIn(ms); ++i) {
        take.samples[from + i] = (i % 7 < 3 ? 0.6f : -0.6f);
    }
    return take;
}

TEST(TakeTrim, TheRecordButtonsClickIsNotTheVoiceButAPlosivesBurstIs) {
    struct KnockCase {
        const char* what;
        double atMs;
        double ms;
        bool partOfTheVoice;
    };
    const Burst b{.silenceBeforeMs = 600, .toneMs = 500, .silenceAfterMs = 600, .noiseDb = -60};
    const KnockCase cases[] = {
        {"the button's click, well before", 80, 6, false},
        {"a knock after the voice", 1500, 20, false},
        {"a plosive's burst 40 ms before its vowel", 550, 10, true},
        {"a long sound before: a word, not a click", 200, 120, true},
    };
    for (const KnockCase& c : cases) {
        const engine::VoiceSpan voice = engine::findVoice(withKnock(b, c.atMs, c.ms));
        const std::size_t knock = take_test::samplesIn(c.atMs);
        const std::size_t expectedBegin = c.partOfTheVoice ? knock : take_test::voiceBegin(b);
        EXPECT_LE(msBetween(voice.begin, expectedBegin), 10.0) << c.what;
        EXPECT_LE(msBetween(voice.end, take_test::voiceEnd(b)), 10.0) << c.what;
    }
}

TEST(TakeTrim, ATakeWithoutAVoiceTrimsToNothing) {
    const engine::Take silence{engine::kCaptureRate, std::vector<float>(44100, 0.0f)};
    EXPECT_TRUE(engine::findVoice(silence).empty());
    EXPECT_TRUE(engine::trimSilence(silence).samples.empty());

    // A room's steady hiss has windows a little louder than others, but none is a voice.
    const engine::Take hiss = take_test::makeBurst({.amplitude = 0.0f, .noiseDb = -45});
    EXPECT_TRUE(engine::findVoice(hiss).empty());
    EXPECT_TRUE(engine::trimSilence(engine::Take{}).samples.empty());
}

}  // namespace
