// Trimming a recording's silence, which is what lets a tapped item sound at once and a repeated
// one follow itself without a gap.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numbers>

#include "tools/content_build/AudioEdit.h"

namespace {

using contentbuild::MonoPcm;

/// `before` s of room noise, `sound` s of a 440 Hz tone, `after` s of room noise.
MonoPcm recording(double before, double sound, double after, double noiseLevel) {
    MonoPcm pcm;
    const auto n = [&](double s) { return static_cast<std::size_t>(s * pcm.rate); };
    std::srand(7);
    auto noise = [&] { return noiseLevel * 32767.0 * (std::rand() / double(RAND_MAX) - 0.5); };
    for (std::size_t i = 0; i < n(before); ++i) {
        pcm.samples.push_back(static_cast<std::int16_t>(noise()));
    }
    for (std::size_t i = 0; i < n(sound); ++i) {
        const double v = 0.5 * 32767.0 * std::sin(2 * std::numbers::pi * 440.0 * i / pcm.rate);
        pcm.samples.push_back(static_cast<std::int16_t>(v + noise()));
    }
    for (std::size_t i = 0; i < n(after); ++i) {
        pcm.samples.push_back(static_cast<std::int16_t>(noise()));
    }
    return pcm;
}

/// Samples from the start until the signal first reaches a tenth of full scale.
std::size_t samplesBeforeSound(const MonoPcm& pcm) {
    std::size_t i = 0;
    while (i < pcm.samples.size() && std::abs(pcm.samples[i]) < 3276) {
        ++i;
    }
    return i;
}

class SilenceTrim : public ::testing::TestWithParam<double> {};

TEST_P(SilenceTrim, CutsBothEndsDownToTheSoundWhateverTheRoomNoise) {
    const MonoPcm in = recording(0.4, 0.5, 0.6, GetParam());
    const contentbuild::TrimSettings settings;
    const MonoPcm out = contentbuild::trimSilence(in, settings);
    const double kept = out.seconds();
    // The tone, plus at most a window and the kept lead and tail at each end.
    const double slack = (2 * settings.windowMs + settings.leadMs + settings.tailMs) / 1000.0;
    EXPECT_GE(kept, 0.5 - 0.002);
    EXPECT_LE(kept, 0.5 + slack);
    // Heard within a few milliseconds of the start: no silence after a tap.
    EXPECT_LT(samplesBeforeSound(out), static_cast<std::size_t>(0.010 * out.rate));
    // Faded to nothing at the cut, so the end never clicks.
    EXPECT_LT(std::abs(out.samples.back()), 300);
}

INSTANTIATE_TEST_SUITE_P(NoiseLevels, SilenceTrim, ::testing::Values(0.0, 0.002, 0.01),
                         [](const ::testing::TestParamInfo<double>& info) {
                             return info.index == 0   ? std::string("DigitalSilence")
                                    : info.index == 1 ? std::string("QuietRoom")
                                                      : std::string("NoisyRoom");
                         });

TEST(SilenceTrim, ARecordingOfNothingBecomesEmpty) {
    EXPECT_TRUE(contentbuild::trimSilence(recording(0.5, 0, 0, 0)).samples.empty());
    EXPECT_TRUE(contentbuild::trimSilence(MonoPcm{}).samples.empty());
}

TEST(FitToLength, PadsWithSilenceOrCutsWithAFade) {
    MonoPcm pcm = recording(0, 0.1, 0, 0);
    contentbuild::fitToLength(pcm, 10000);
    ASSERT_EQ(pcm.samples.size(), 10000u);
    EXPECT_EQ(pcm.samples.back(), 0);
    contentbuild::fitToLength(pcm, 3000);
    ASSERT_EQ(pcm.samples.size(), 3000u);
    EXPECT_LT(std::abs(pcm.samples.back()), 300);
}

}  // namespace
