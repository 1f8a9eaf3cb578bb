// A take from the microphone: where it ends by itself (a pause after the voice, its longest
// length, the stand-in file's end) and what a failed microphone leaves.

#include <gtest/gtest.h>

#include <cmath>

#include "app/repeat/TakeRecorder.h"
#include "engine/sound/capture/WavFileAudioInput.h"
#include "engine/time/Clock.h"

namespace {

using lumivara::repeat::TakeRecorder;

// Checks where a take ends and what it holds, using made-up samples and a virtual clock in place
// of a microphone and real time. The input hands out its samples as the clock advances; start
// opens the take, update carries it on and finds its end, and finish ends it by hand. Lengths are
// given in milliseconds and turned into samples through this rate, so the cases do not depend on
// its value.
constexpr int kRate = engine::kCaptureRate;

/// `leadMs` of silence, `voiceMs` of a tone, `tailMs` of silence.
std::vector<float> spoken(int leadMs, int voiceMs, int tailMs) {
    // The multiplication comes first because these are integers: 300 / 1000 would already be 0.
    std::vector<float> s(static_cast<std::size_t>((leadMs + voiceMs + tailMs) * kRate / 1000),
                         0.0f);
    const std::size_t from = static_cast<std::size_t>(leadMs * kRate / 1000);
    const std::size_t to = from + static_cast<std::size_t>(voiceMs * kRate / 1000);
    for (std::size_t i = from; i < to; ++i) {
        s[i] =
            0.4f * static_cast<float>(std::sin(2 * M_PI * 220.0 * static_cast<double>(i) / kRate));
    }
    return s;
}

struct EndCase {
    const char* what;
    int leadMs, voiceMs, tailMs;
    TakeRecorder::Settings settings;
    /// The take's length when it ends by itself, within one frame's worth of samples.
    double endsAtMs;
};

// A pause of 0 switches the pause rule off. Settings not named here keep their defaults.
TakeRecorder::Settings settings(double longestMs, double pauseMs) {
    TakeRecorder::Settings s;
    s.longestMs = longestMs;
    s.pauseAfterVoiceMs = pauseMs;
    return s;
}

class TakeEnds : public ::testing::TestWithParam<EndCase> {};

TEST_P(TakeEnds, AtTheRightLength) {
    const EndCase& c = GetParam();
    engine::VirtualClock clock;
    engine::WavFileAudioInput input(spoken(c.leadMs, c.voiceMs, c.tailMs), clock);
    TakeRecorder recorder(c.settings);
    recorder.start(input);
    // Fed once a frame, as the app does.
    for (int frame = 0; frame < 30 * 20 && recorder.busy(); ++frame) {
        clock.advance(33'333);
        recorder.update(input);
    }
    ASSERT_EQ(recorder.state(), TakeRecorder::State::Done) << c.what;
    // An end is noticed only at an update, so the length can be off by one step of 33.3 ms.
    EXPECT_NEAR(recorder.take().seconds() * 1000, c.endsAtMs, 34) << c.what;
    EXPECT_EQ(input.state(), engine::AudioInputState::Idle) << c.what << ": the input is stopped";
}

// The voice of the first case ends at 300 + 600 = 900, and 1200 of pause gives 2100. The second
// gives 2500 + 400 + 1200 = 4100, though its opening silence is longer than the pause. The third
// is cut at 3000 while the tone still sounds, and the last runs to the file's end at 300 + 600 +
// 2000 = 2900.
INSTANTIATE_TEST_SUITE_P(Recorder, TakeEnds,
                         ::testing::Values(EndCase{"a pause after the voice ends it", 300, 600,
                                                   4000, settings(8000, 1200), 2100},
                                           EndCase{"a pause before any voice does not", 2500, 400,
                                                   3000, settings(8000, 1200), 4100},
                                           EndCase{"the longest length cuts it", 200, 9000, 0,
                                                   settings(3000, 1200), 3000},
                                           EndCase{"without a pause rule the file's end does", 300,
                                                   600, 2000, settings(8000, 0), 2900}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(TakeRecorder, FinishKeepsWhatWasCapturedAndAFailedInputSaysWhy) {
    engine::VirtualClock clock;
    engine::WavFileAudioInput input(spoken(100, 3000, 0), clock);
    TakeRecorder recorder(settings(8000, 0));
    recorder.start(input);
    clock.advance(1'000'000);
    // No update has run since start, so finish itself must fetch the second of sound that the
    // clock has released.
    recorder.finish(input);
    EXPECT_EQ(recorder.state(), TakeRecorder::State::Done);
    EXPECT_NEAR(recorder.take().seconds(), 1.0, 0.01);

    engine::WavFileAudioInput missing("/nonexistent/take.wav", clock);
    // The same recorder is used again, so start has to clear the earlier take even when the input
    // fails at once.
    recorder.start(missing);
    EXPECT_EQ(recorder.state(), TakeRecorder::State::Failed);
    EXPECT_NE(recorder.error().find("take.wav"), std::string::npos) << recorder.error();
    EXPECT_TRUE(recorder.take().samples.empty()) << "nothing of the last take is left";
}

}  // namespace
