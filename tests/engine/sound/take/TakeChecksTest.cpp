// The checks that refuse a take, each with its reason, and pass a good one; processing trims and
// levels only what passes.

#include <gtest/gtest.h>

#include "TakeFixtures.h"
#include "engine/sound/take/TakeLoudness.h"
#include "engine/sound/take/TakeProcessing.h"

namespace {

using engine::TakeVerdict;
using take_test::Burst;

// `name` becomes the end of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct CheckCase {
    const char* name;
    engine::Take take;
    TakeVerdict verdict;
};

// Half-scale tone with two neighbouring samples set to 1.0: a run this short must still pass the
// clipping check.
engine::Take withOnePeakAtFullScale() {
    engine::Take take = take_test::makeBurst({.amplitude = 0.5f});
    take.samples[take.samples.size() / 2] = 1.0f;  // a single sample touching the top is no clip
    take.samples[take.samples.size() / 2 + 1] = 1.0f;
    return take;
}

// Some cases also fix the order of the checks. ClippedBriefly lasts 30 ms, less than the 80 ms
// refused as too short, yet must be called clipped, so clipping is judged before length.
std::vector<CheckCase> checkCases() {
    return {
        {"DigitalSilence", engine::Take{engine::kCaptureRate, std::vector<float>(44100, 0.0f)},
         TakeVerdict::Silent},
        {"Empty", engine::Take{}, TakeVerdict::Silent},
        {"OnlyTheRoom", take_test::makeBurst({.amplitude = 0.0f, .noiseDb = -48}),
         TakeVerdict::Silent},
        {"Clipped", take_test::clippedTone(500, 1.6f), TakeVerdict::Clipped},
        {"ClippedBriefly", take_test::clippedTone(30, 1.1f), TakeVerdict::Clipped},
        {"Faint", take_test::makeBurst({.amplitude = 0.008f}), TakeVerdict::TooQuiet},
        {"Short", take_test::makeBurst({.toneMs = 80}), TakeVerdict::TooShort},
        {"Fine", take_test::makeBurst({}), TakeVerdict::Fine},
        {"FineInAHissingRoom", take_test::makeBurst({.noiseDb = -55}), TakeVerdict::Fine},
        {"FineWithATouchOfFullScale", withOnePeakAtFullScale(), TakeVerdict::Fine},
    };
}

class CheckCases : public testing::TestWithParam<CheckCase> {};

TEST_P(CheckCases, GivesTheVerdictWithAReasonForARefusal) {
    const engine::TakeCheck check = engine::checkTake(GetParam().take);
    // Compared by name, so a failure prints the two verdicts as words, with the reason beside
    // them.
    EXPECT_EQ(engine::verdictName(check.verdict),
              std::string(engine::verdictName(GetParam().verdict)))
        << check.reason;
    // Holds both ways: a refusal must carry a reason, and a take that passes must carry none.
    EXPECT_EQ(check.reason.empty(), check.ok());
}

INSTANTIATE_TEST_SUITE_P(Takes, CheckCases, testing::ValuesIn(checkCases()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TakeProcessing, ARefusedTakeComesBackEmptyWithItsReason) {
    const engine::ProcessedTake processed = engine::processTake(take_test::clippedTone(500, 2.0f));
    EXPECT_FALSE(processed.ok());
    // No samples come back with a refusal, so a caller has nothing to save by mistake.
    EXPECT_TRUE(processed.take.samples.empty());
    EXPECT_NE(processed.check.reason.find("too loud"), std::string::npos) << processed.check.reason;
}

TEST(TakeProcessing, AGoodTakeIsTrimmedAndLevelled) {
    // 700 + 600 + 900 ms go in, 2.2 s in all, and about 0.6 s must come out. The margins kept
    // round the voice have to fit in the 30 ms tolerance.
    const Burst b{.silenceBeforeMs = 700,
                  .toneMs = 600,
                  .silenceAfterMs = 900,
                  .amplitude = 0.05f,
                  .noiseDb = -60};
    const engine::ProcessedTake processed = engine::processTake(take_test::makeBurst(b));
    ASSERT_TRUE(processed.ok()) << processed.check.reason;
    EXPECT_NEAR(processed.take.seconds(), 0.6, 0.03);
    // The loudness is optional, so its presence is asserted before it is dereferenced.
    ASSERT_TRUE(processed.loudnessAfter.has_value());
    EXPECT_NEAR(*processed.loudnessAfter, engine::kTakeTargetLufs, 1.0);
}

}  // namespace
