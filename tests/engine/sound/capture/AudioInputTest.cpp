// The inputs a take comes from: a WAV file standing in for the microphone (paced by the clock or
// all at once, mixed down and converted), the choice between it and the microphone, and the
// microphone's clear failure where no capture device opens.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "../SoundTestSupport.h"
#include "engine/sound/WavWriter.h"
#include "engine/sound/capture/AudioInputFactory.h"
#include "engine/sound/capture/SampleRing.h"
#include "engine/sound/capture/SdlAudioInput.h"
#include "engine/sound/capture/WavFileAudioInput.h"

namespace {

namespace fs = std::filesystem;
using engine::AudioInputState;
using engine::WavFileAudioInput;

class StandIn : public testing::Test {
  protected:
    void SetUp() override {
        // One folder per test: ctest runs the tests side by side.
        folder_ = fs::path(LUMIVARA_BINARY_DIR) / "audio-input-test" /
                  testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    /// A file of `seconds` of a 0.5 amplitude tone, as 16-bit PCM.
    std::string toneFile(const std::string& name, int rate, int channels, double seconds) {
        // The product is cut to whole frames: 0.25 s at 44100 gives 11025.
        const auto frames = static_cast<std::size_t>(seconds * rate);
        std::vector<std::int16_t> samples;
        for (std::size_t i = 0; i < frames; ++i) {
            // 16384 is half of 32768, hence the 0.5 amplitude once samples are scaled to floats.
            // Every channel gets the same value, so averaging them on mix-down keeps that
            // amplitude.
            const auto v = static_cast<std::int16_t>(
                16384 * std::sin(2 * 3.14159265 * 220.0 * static_cast<double>(i) / rate));
            for (int c = 0; c < channels; ++c) {
                samples.push_back(v);
            }
        }
        const std::string path = (folder_ / name).string();
        EXPECT_TRUE(engine::writeWavFile(path, samples, channels, rate));
        return path;
    }

    fs::path folder_;
    engine::VirtualClock clock_;
};

TEST_F(StandIn, IsHeardAtTheClocksPaceThenEnds) {
    WavFileAudioInput input(toneFile("tone.wav", 44100, 1, 1.0), clock_);
    ASSERT_EQ(input.samples().size(), 44100u);
    std::vector<float> got;
    EXPECT_EQ(input.takeSamples(got), 0u) << "nothing before start";

    // Were this half second counted, the first take below would give 26460 samples instead of
    // 4410.
    clock_.advance(500'000);  // time before the start is not heard
    input.start();
    EXPECT_EQ(input.state(), AudioInputState::Capturing);
    clock_.advance(100'000);
    // 100,000 microseconds at 44100 samples a second is 4410 samples.
    EXPECT_EQ(input.takeSamples(got), 4410u);
    // The level has to follow the peak of the tone, about 0.5; its RMS would be near 0.35 and fail
    // the lower bound.
    EXPECT_GT(input.level(), 0.45f);
    EXPECT_LE(input.level(), 0.51f);
    // Two more seconds run well past the end of the one-second file, so the take is limited to the
    // 39690 samples left.
    clock_.advance(2'000'000);
    EXPECT_EQ(input.takeSamples(got), 44100u - 4410u);
    EXPECT_EQ(input.state(), AudioInputState::Ended);
    // takeSamples appends to the vector, so the two takes together must equal the file with no gap
    // or repeat.
    EXPECT_EQ(got, input.samples());
    EXPECT_EQ(input.takeSamples(got), 0u);
}

TEST_F(StandIn, AllAtOnceDeliversTheWholeFileAtTheFirstAsk) {
    WavFileAudioInput input(toneFile("tone.wav", 44100, 1, 0.5), clock_,
                            WavFileAudioInput::Pacing::AllAtOnce);
    input.start();
    std::vector<float> got;
    // The clock has not moved since the start, yet all of the half second arrives: 0.5 * 44100 =
    // 22050.
    EXPECT_EQ(input.takeSamples(got), 22050u);
    EXPECT_EQ(input.state(), AudioInputState::Ended);
}

TEST_F(StandIn, AStereoFileAtAnotherRateIsMixedDownAndConverted) {
    WavFileAudioInput input(toneFile("stereo.wav", 22050, 2, 1.0), clock_,
                            WavFileAudioInput::Pacing::AllAtOnce);
    // 22050 frames at half the engine's rate become about 44100 samples; the tolerance leaves room
    // for rounding at the ends of the conversion.
    EXPECT_NEAR(static_cast<double>(input.samples().size()), 44100.0, 2.0);
    float peak = 0;
    for (const float v : input.samples()) {
        peak = std::max(peak, std::fabs(v));
    }
    // Both channels carry the same tone, so a mix-down that summed them would peak near 1.0 and
    // one that halved a single channel near 0.25.
    EXPECT_NEAR(peak, 0.5f, 0.01f);
}

TEST_F(StandIn, StoppingDropsWhatWasNotTakenAndAStartBeginsAgain) {
    WavFileAudioInput input(toneFile("tone.wav", 44100, 1, 1.0), clock_);
    input.start();
    clock_.advance(200'000);
    // By now 8820 samples are due and untaken; stopping discards them, so the next take finds
    // none.
    input.stop();
    std::vector<float> got;
    EXPECT_EQ(input.takeSamples(got), 0u);
    EXPECT_EQ(input.state(), AudioInputState::Idle);
    input.start();
    clock_.advance(100'000);
    // Only the 100 ms since the second start count. Timing from the first start would make 13230
    // samples due.
    EXPECT_EQ(input.takeSamples(got), 4410u);
    EXPECT_EQ(got.front(), input.samples().front()) << "a new start hears the file from its start";
}

TEST_F(StandIn, AFileThatCannotBeReadFailsAsAMissingMicrophoneDoes) {
    const sound_test::LogLines log;
    const std::string notWav = (folder_ / "not.wav").string();
    std::ofstream(notWav) << "not a wave file at all, just words";
    // One path exists but holds no WAVE data, the other does not exist; both must end in the same
    // failed state.
    for (const std::string& path : {notWav, (folder_ / "missing.wav").string()}) {
        WavFileAudioInput input(path, clock_);
        input.start();
        EXPECT_EQ(input.state(), AudioInputState::Failed) << path;
        // rfind with position 0 matches only at the very start, so a result of 0 means the message
        // begins with this text.
        EXPECT_EQ(input.error().rfind("no microphone: the stand-in file " + path, 0), 0u)
            << input.error();
        std::vector<float> got;
        EXPECT_EQ(input.takeSamples(got), 0u);
    }
    // One line for each of the two failed inputs: polling a failed input must not log again.
    EXPECT_EQ(log.count("no microphone"), 2);
}

TEST_F(StandIn, TheFactoryTakesTheOptionThenTheEnvironmentThenTheMicrophone) {
    // The two files differ in length so that the sample count tells which was opened: 11025 for
    // the option, 22050 for the environment.
    const std::string fromOption = toneFile("option.wav", 44100, 1, 0.25);
    const std::string fromEnvironment = toneFile("environment.wav", 44100, 1, 0.5);
    const sound_test::LogLines log;

    // A value inherited from the shell would otherwise select a file here instead of the
    // microphone.
    unsetenv(engine::kMicrophoneWavVariable);
    EXPECT_STREQ(engine::makeAudioInput({}, clock_)->name(), "sdl");

    setenv(engine::kMicrophoneWavVariable, fromEnvironment.c_str(), 1);
    const auto environment = engine::makeAudioInput({}, clock_);
    EXPECT_STREQ(environment->name(), "wav");
    EXPECT_EQ(static_cast<WavFileAudioInput&>(*environment).samples().size(), 22050u);

    // The variable is still set at this point, which is what shows the option taking precedence.
    const auto option = engine::makeAudioInput({.wavFile = fromOption}, clock_);
    EXPECT_EQ(static_cast<WavFileAudioInput&>(*option).samples().size(), 11025u);
    unsetenv(engine::kMicrophoneWavVariable);
}

/// Polls until the input has answered its start.
AudioInputState answered(engine::AudioInput& input) {
    // Opening may finish later than start() returns, so only that state is waited out; Capturing,
    // Failed or any other state is returned as the answer.
    AudioInputState state = input.state();
    while (state == AudioInputState::Opening) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        state = input.state();
    }
    return state;
}

TEST(Microphone, WithoutACaptureDriverItFailsWithOneClearLine) {
    const sound_test::LogLines log;
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // The text is copied because setenv may invalidate the pointer getenv returned. Afterwards the
    // pointer serves only to tell an unset variable from an empty one.
    const std::string kept = before != nullptr ? before : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        // The inner block destroys the microphone before the driver variable is restored, so its
        // whole life is spent under the unusable driver.
        engine::SdlAudioInput microphone;
        microphone.start();
        EXPECT_EQ(answered(microphone), AudioInputState::Failed);
        EXPECT_EQ(microphone.error().rfind("no microphone: ", 0), 0u) << microphone.error();
        std::vector<float> got;
        EXPECT_EQ(microphone.takeSamples(got), 0u);
        microphone.stop();
        microphone.start();  // trying again is harmless
        microphone.stop();
    }
    // At least one, since the second start may log its own failure.
    EXPECT_GE(log.count("no microphone"), 1);
    if (before != nullptr) {
        setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

TEST(Microphone, SdlsDummyDeviceIsHeardThroughTheRingAndCanBeStartedAgain) {
    // The tests run with SDL's dummy driver, whose capture device gives silence on its own
    // thread: enough to carry samples from a device callback to the app's thread.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    if (driver == nullptr || std::string(driver) != "dummy") {
        GTEST_SKIP() << "needs SDL_AUDIODRIVER=dummy";
    }
    const sound_test::LogLines log;
    engine::SdlAudioInput microphone;
    // The second round proves that stop() leaves the input able to open the device again.
    for (int round = 0; round < 2; ++round) {
        microphone.start();
        ASSERT_EQ(answered(microphone), AudioInputState::Capturing) << microphone.error();
        std::vector<float> got;
        // Samples arrive in real time, so the loop gathers 4410 of them over many polls. 2000
        // polls of at least 5 ms give it 10 seconds or more before the assertion below fails
        // instead of hanging.
        for (int polls = 0; got.size() < 4410 && polls < 2000; ++polls) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            microphone.takeSamples(got);
        }
        ASSERT_GE(got.size(), 4410u);
        EXPECT_EQ(*std::max_element(got.begin(), got.end()), 0.0f);
        EXPECT_EQ(microphone.level(), 0.0f);
        microphone.stop();
        EXPECT_EQ(microphone.state(), AudioInputState::Idle);
    }
    EXPECT_EQ(log.count("microphone open (dummy)"), 2);
}

TEST(SampleRing, KeepsOrderAcrossThreadsAndCountsWhatOverflows) {
    // The ring is far smaller than the 200000 values sent, so its positions wrap many times while
    // both threads are busy.
    engine::SampleRing ring(1024);
    constexpr int kTotal = 200000;
    std::thread producer([&] {
        std::vector<float> block(64);
        for (int sent = 0; sent < kTotal;) {
            for (int k = 0; k < 64; ++k) {
                // Each value is its own place in the sequence, so a lost, repeated or swapped
                // sample is visible. Floats hold whole numbers exactly up to 2^24, well above this
                // range.
                block[static_cast<std::size_t>(k)] = static_cast<float>(sent + k);
            }
            const std::size_t n = ring.write(block.data(), block.size());
            if (n < block.size()) {
                // Full: this test wants no loss, so it waits; a device callback never does.
                std::this_thread::yield();
            }
            // Only accepted samples count, so the rest are offered again: if 40 of a block
            // starting at 128 fit, the next block starts at 168.
            sent += static_cast<int>(n);
        }
    });
    std::vector<float> got;
    // Reading must finish before the join; a producer facing a full ring would otherwise never
    // end. After partial writes the last block can run past kTotal, so got may be slightly longer
    // and only the first kTotal values are compared.
    while (got.size() < static_cast<std::size_t>(kTotal)) {
        ring.readAll(got);
    }
    producer.join();
    for (int i = 0; i < kTotal; ++i) {
        ASSERT_EQ(got[static_cast<std::size_t>(i)], static_cast<float>(i)) << i;
    }
}

TEST(SampleRing, WhatDoesNotFitIsDroppedAndCounted) {
    engine::SampleRing ring(8);
    const std::vector<float> twelve(12, 1.0f);
    // All 8 places are usable; the remaining 4 of the 12 samples are refused and added to the
    // dropped count.
    EXPECT_EQ(ring.write(twelve.data(), twelve.size()), 8u);
    EXPECT_EQ(ring.dropped(), 4u);
    std::vector<float> got;
    EXPECT_EQ(ring.readAll(got), 8u);
    // The read emptied the ring, so 3 more fit; clear() then discards them unread.
    EXPECT_EQ(ring.write(twelve.data(), 3), 3u);
    ring.clear();
    EXPECT_EQ(ring.readAll(got), 0u);
}

}  // namespace
