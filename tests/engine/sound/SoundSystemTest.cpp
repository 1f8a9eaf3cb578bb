// Sound assets and their channels on the headless device, the global stop, twenty voices at
// once, and the small cache that keeps a repeated asset from being decoded again (the device's
// opening is SoundDeviceTest's).

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>

#include "SoundTestSupport.h"
#include "engine/sound/RecentSounds.h"
#include "engine/sound/SoundSystem.h"

namespace {

using sound_test::soundRuns;

/// A headless sound system on a clock the test moves, with every mixed sample kept.
class SoundAssets : public ::testing::Test {
  protected:
    void SetUp() override {
        sound_test::writeWav(content.soundPath("intro.wav"), std::vector<std::int16_t>(4410, 100));
        sound_test::writeWav(content.soundPath("beep.wav"), std::vector<std::int16_t>(441, 50));
        sound->nullOutput()->setCapture(&mixed);
    }
    void at(double ms) {
        clock.set(engine::millisToMicros(ms));
        sound->update();
    }
    static long sampleAt(double ms) { return static_cast<long>(ms * 44.1 + 0.5); }
    std::vector<float> out() const { return sound_test::left(mixed); }

    sound_test::ContentFolder content;
    engine::VirtualClock clock;
    std::shared_ptr<engine::SoundSystem> sound =
        engine::SoundSystem::createHeadless(clock, content.path());
    std::vector<float> mixed;
};

TEST_F(SoundAssets, EachPlayStartsFromTheBeginningOnItsOwnChannel) {
    auto intro = sound->sound("intro");
    EXPECT_EQ(intro.length(), 4410);
    at(10);
    auto first = intro.play();
    at(50);
    auto second = intro.play();
    EXPECT_TRUE(first.playing());
    EXPECT_TRUE(second.playing());
    EXPECT_NE(first.voice(), second.voice());
    at(200);
    EXPECT_FALSE(first.playing());
    EXPECT_FALSE(second.playing());

    const auto mono = out();
    // Alone, then both together (summed), then the second alone: each whole, 4410 samples.
    EXPECT_EQ(sound_test::firstSound(mono), sampleAt(10));
    EXPECT_FLOAT_EQ(mono[static_cast<std::size_t>(sampleAt(50)) - 1], 100 / 32768.0f);
    EXPECT_FLOAT_EQ(mono[static_cast<std::size_t>(sampleAt(50))], 200 / 32768.0f);
    EXPECT_FLOAT_EQ(mono[static_cast<std::size_t>(sampleAt(10)) + 4410], 100 / 32768.0f);
    EXPECT_EQ(sound_test::endOfSound(mono), sampleAt(50) + 4410);
}

TEST_F(SoundAssets, StoppingAChannelSilencesItAtOnceAndOnlyIt) {
    at(10);
    auto intro = sound->sound("intro").play();  // the asset may go at once; its sound plays on
    auto beep = sound->sound("beep").play();
    at(20);
    beep.stop();
    at(30);
    intro.stop();
    at(200);
    const auto runs = soundRuns(out());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], std::make_pair(sampleAt(10), sampleAt(30)));
    EXPECT_FLOAT_EQ(out()[static_cast<std::size_t>(sampleAt(20)) - 1], 150 / 32768.0f);
    EXPECT_FLOAT_EQ(out()[static_cast<std::size_t>(sampleAt(20))], 100 / 32768.0f);
}

TEST_F(SoundAssets, StoppingAnEndedOrIdleChannelDoesNothing) {
    engine::SoundChannel idle;
    idle.stop();
    EXPECT_FALSE(idle.playing());
    auto beep = sound->sound("beep").play();
    at(50);  // the beep (10 ms) has ended
    auto intro = sound->sound("intro").play();
    beep.stop();
    beep.stop();
    at(60);
    EXPECT_TRUE(intro.playing());
    EXPECT_EQ(sound->audibleSounds().size(), 1u);
}

TEST_F(SoundAssets, GlobalStopSilencesEverySoundPlayingThenAndNewPlaysStillSound) {
    at(10);
    auto a = sound->sound("intro").play();
    auto b = sound->sound("intro").play();
    at(20);
    sound->stopAll();
    EXPECT_FALSE(a.playing());
    EXPECT_TRUE(sound->audibleSounds().empty());
    auto c = sound->sound("beep").play();  // "stop everything, then play": only the new one
    at(200);
    const auto runs = soundRuns(out());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, sampleAt(10));
    EXPECT_EQ(runs[0].second, sampleAt(20) + 441);
    EXPECT_FLOAT_EQ(out()[static_cast<std::size_t>(sampleAt(20))], 50 / 32768.0f);
}

TEST_F(SoundAssets, AnUnreadableAssetIsSilentWithOneLogLineAndGivesTheIdleChannel) {
    sound_test::LogLines log;
    auto missing = sound->sound("no_such_sound");
    auto bad = sound->sound("../escape");
    EXPECT_EQ(log.count("no_such_sound"), 1);
    EXPECT_EQ(log.count("not a valid sound name"), 1);
    EXPECT_EQ(missing.play().voice(), 0u);
    EXPECT_EQ(bad.play().voice(), 0u);
    at(100);
    EXPECT_TRUE(soundRuns(out()).empty());
}

TEST_F(SoundAssets, TwentyLoudVoicesAtOnceAllSoundAndStayInRange) {
    std::vector<std::int16_t> tone(44100);
    for (std::size_t i = 0; i < tone.size(); ++i) {
        tone[i] = static_cast<std::int16_t>(std::lround(
            32000 * std::sin(2 * std::numbers::pi * 220 * static_cast<double>(i) / 44100)));
    }
    sound_test::writeWav(content.soundPath("loud.wav"), tone);
    sound_test::LogLines log;
    std::vector<engine::SoundChannel> channels;
    for (int i = 0; i < 20; ++i) {
        channels.push_back(sound->sound("loud").play());
    }
    at(500);
    EXPECT_EQ(sound->audibleSounds().size(), 20u);
    EXPECT_EQ(log.count("voices at once"), 0);
    float worst = 0;
    for (float v : mixed) {
        worst = std::max(worst, std::fabs(v));
    }
    EXPECT_LE(worst, 1.0f);
    EXPECT_GT(worst, 0.8f);
}

TEST_F(SoundAssets, ARecentlyPlayedAssetStaysDecodedForTheNextTap) {
    sound->sound("intro").play();
    at(500);  // played out; nothing holds the asset any more
    EXPECT_TRUE(sound->library().isLoaded("intro"));
}

TEST(RecentSounds, KeepsTheMostRecentlyUsedWithinItsBudget) {
    auto buffer = [](const char* name) {
        return std::make_shared<const engine::SoundBuffer>(name, 1,
                                                           std::vector<std::int16_t>(1000));
    };
    engine::RecentSounds recent(3 * 2000);  // three of them
    auto a = buffer("a"), b = buffer("b"), c = buffer("c"), d = buffer("d"), huge = buffer("huge");
    std::weak_ptr<const engine::SoundBuffer> wa = a, wb = b;
    recent.use(a);
    recent.use(b);
    recent.use(c);
    recent.use(a);  // a is the most recent again; b is now the oldest
    recent.use(d);
    a.reset();
    b.reset();
    EXPECT_FALSE(wa.expired());
    EXPECT_TRUE(wb.expired());
    EXPECT_EQ(recent.count(), 3u);
    EXPECT_EQ(recent.heldBytes(), 6000u);

    engine::RecentSounds small(1000);
    small.use(huge);  // larger than the whole budget: not held, nothing else pushed out
    EXPECT_EQ(small.count(), 0u);
}

}  // namespace
