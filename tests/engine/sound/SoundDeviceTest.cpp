// The audio device opened in the background: sounds started before it opens are heard whole
// once it does, one stopped meanwhile never is, a device that does not open leaves the null
// device keeping time with one answer, and a system destroyed during the open closes the device
// it was still waiting for. The device here is a stand-in whose own thread pulls buffers from
// the mixer, as SDL's audio thread does, behind an open the test releases when it likes; SDL's
// real open is checked on its dummy driver and on a driver that does not exist.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <mutex>
#include <thread>

#include "SoundTestSupport.h"
#include "engine/sound/SdlAudioOutput.h"
#include "engine/sound/SoundSystem.h"

namespace {

/// What a stand-in device has pulled from the mixer, left channel only.
class Captured {
  public:
    void append(const float* stereo, int frames) {
        std::lock_guard<std::mutex> lock(mutex_);
        for (int i = 0; i < frames; ++i) {
            left_.push_back(stereo[2 * i]);
        }
    }
    std::vector<float> samples() {
        std::lock_guard<std::mutex> lock(mutex_);
        return left_;
    }
    std::size_t size() {
        std::lock_guard<std::mutex> lock(mutex_);
        return left_.size();
    }
    std::atomic<bool> deviceClosed{false};

  private:
    std::mutex mutex_;
    std::vector<float> left_;
};

/// A device with a thread of its own pulling 256-frame buffers from the mixer until closed.
class PullingDevice final : public engine::AudioOutput {
  public:
    PullingDevice(engine::Mixer& mixer, Captured& captured)
        : captured_(captured), thread_([this, &mixer] {
              std::vector<float> block(2 * kFrames);
              while (!closing_.load()) {
                  mixer.render(block.data(), kFrames);
                  captured_.append(block.data(), kFrames);
                  std::this_thread::sleep_for(std::chrono::microseconds(200));
              }
          }) {}
    ~PullingDevice() override {
        closing_.store(true);
        thread_.join();
        captured_.deviceClosed.store(true);
    }
    const char* name() const override { return "pulling"; }
    bool realTime() const override { return true; }
    int bufferFrames() const override { return kFrames; }
    void advanceTo(engine::Micros) override {}

  private:
    static constexpr int kFrames = 256;
    Captured& captured_;
    std::atomic<bool> closing_{false};
    std::thread thread_;
};

/// A sound system whose device opens only when the test says so, and opens to `answer`: a
/// PullingDevice, or none with a reason.
class DeviceOpening : public ::testing::Test {
  protected:
    std::shared_ptr<engine::SoundSystem> makeSystem(bool deviceOpens) {
        auto gate = release_.get_future().share();
        return engine::SoundSystem::createForDevice(
            clock, content.path(), 256,
            [this, gate, deviceOpens](engine::Mixer& mixer, int,
                                      std::string& whyNot) -> std::unique_ptr<engine::AudioOutput> {
                openedOn = std::this_thread::get_id();
                gate.wait();
                if (!deviceOpens) {
                    whyNot = "no such device";
                    return nullptr;
                }
                return std::make_unique<PullingDevice>(mixer, captured);
            });
    }
    void releaseTheOpen() { release_.set_value(); }
    /// Updates the system, as the runtime's ticks do, until the device has answered.
    static void untilAnswered(engine::SoundSystem& sound) {
        while (sound.deviceState() == engine::SoundSystem::DeviceState::Opening) {
            sound.update();
            std::this_thread::yield();
        }
    }
    void untilCaptured(std::size_t frames) {
        while (captured.size() < frames) {
            std::this_thread::yield();
        }
    }
    /// A recording whose samples count up from 1, so the output tells which sample plays.
    void writeRamp(const std::string& name, int length, int from = 1) {
        std::vector<std::int16_t> s(static_cast<std::size_t>(length));
        for (int i = 0; i < length; ++i) {
            s[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(from + i);
        }
        sound_test::writeWav(content.soundPath(name + ".wav"), s);
    }
    static std::vector<float> nonSilent(const std::vector<float>& mono) {
        std::vector<float> out;
        for (float v : mono) {
            if (v != 0.0f) {
                out.push_back(v);
            }
        }
        return out;
    }
    static std::vector<float> ramp(int length, int from = 1) {
        std::vector<float> out;
        for (int i = 0; i < length; ++i) {
            out.push_back(static_cast<float>(from + i) / 32768.0f);
        }
        return out;
    }

    sound_test::ContentFolder content;
    engine::VirtualClock clock;
    Captured captured;
    std::thread::id openedOn;

  private:
    std::promise<void> release_;
};

TEST_F(DeviceOpening, ASoundStartedBeforeTheDeviceOpensIsHeardWholeOnceItOpens) {
    writeRamp("tone", 900);
    auto sound = makeSystem(true);
    EXPECT_EQ(sound->deviceState(), engine::SoundSystem::DeviceState::Waiting);
    auto early = sound->sound("tone").play();  // before the open is even asked for
    sound->openDevice();
    EXPECT_EQ(sound->deviceState(), engine::SoundSystem::DeviceState::Opening);
    auto meanwhile = sound->sound("tone").play();  // while it opens
    sound->update();
    releaseTheOpen();
    untilAnswered(*sound);
    EXPECT_EQ(sound->deviceState(), engine::SoundSystem::DeviceState::Open);
    EXPECT_NE(openedOn, std::this_thread::get_id());
    untilCaptured(4000);
    // Both from their first sample, together, and whole: the sum of two ramps.
    std::vector<float> both = ramp(900);
    for (float& v : both) {
        v *= 2;
    }
    const auto heard = captured.samples();
    EXPECT_EQ(nonSilent(heard), both);
    // The voices ended on the device's thread are taken back on the app's.
    while (early.playing() || meanwhile.playing()) {
        sound->update();
        std::this_thread::yield();
    }
}

TEST_F(DeviceOpening, ASoundStoppedBeforeTheDeviceOpensIsNeverHeard) {
    writeRamp("first", 500);
    writeRamp("second", 300, 2000);
    auto sound = makeSystem(true);
    sound->openDevice();
    sound->sound("first").play();
    sound->stopAll();
    auto second = sound->sound("second").play();
    releaseTheOpen();
    untilAnswered(*sound);
    untilCaptured(4000);
    EXPECT_EQ(nonSilent(captured.samples()), ramp(300, 2000));
}

TEST_F(DeviceOpening, WithNoDeviceTheNullDeviceKeepsTimeFromTheAnswerOn) {
    writeRamp("tone", 441);
    auto sound = makeSystem(false);
    std::vector<std::string> answers;
    sound->setDeviceAnswer([&answers](const std::string& why) { answers.push_back(why); });
    sound_test::LogLines log;
    clock.set(engine::millisToMicros(100));
    sound->openDevice();
    auto early = sound->sound("tone").play();
    releaseTheOpen();
    untilAnswered(*sound);
    EXPECT_EQ(sound->deviceState(), engine::SoundSystem::DeviceState::Absent);
    EXPECT_STREQ(sound->output().name(), "null");
    EXPECT_EQ(answers, std::vector<std::string>{"no such device"});
    EXPECT_EQ(log.size(), 0u);  // the answer is the one report
    // The sound waited for the answer and runs its 10 ms from there.
    clock.set(engine::millisToMicros(105));
    sound->update();
    EXPECT_TRUE(early.playing());
    clock.set(engine::millisToMicros(111));
    sound->update();
    EXPECT_FALSE(early.playing());
    sound->openDevice();  // asking again changes nothing
    EXPECT_EQ(sound->deviceState(), engine::SoundSystem::DeviceState::Absent);
}

TEST_F(DeviceOpening, WithNoDeviceAndNobodyToTellTheReasonGoesToTheLogOnce) {
    auto sound = makeSystem(false);
    sound_test::LogLines log;
    sound->openDevice();
    releaseTheOpen();
    untilAnswered(*sound);
    sound->update();
    EXPECT_EQ(log.size(), 1u);
    EXPECT_EQ(log.count("no sound device (no such device)"), 1);
}

TEST_F(DeviceOpening, ASystemDestroyedWhileTheDeviceOpensClosesItOnceTheOpenReturns) {
    writeRamp("tone", 441);
    auto sound = makeSystem(true);
    sound->openDevice();
    sound->sound("tone").play();
    std::thread releaser([this] { releaseTheOpen(); });
    sound.reset();  // waits for the open, then closes what it opened before the mixer goes
    releaser.join();
    EXPECT_TRUE(captured.deviceClosed.load());
}

TEST_F(DeviceOpening, TheSystemMadeHeadlessHasNoDeviceToOpen) {
    auto sound = engine::SoundSystem::createHeadless(clock, content.path());
    sound->openDevice();
    EXPECT_EQ(sound->deviceState(), engine::SoundSystem::DeviceState::None);
    EXPECT_STREQ(sound->output().name(), "null");
}

// SDL's own open, on the driver named in SDL_AUDIODRIVER. Each test runs in a process of its
// own (ctest), so SDL's audio starts here with that driver.
struct SdlDriverCase {
    const char* name;
    const char* driver;
    bool opens;
    const char* reason;  // part of the answer when it does not open
};

class SdlDeviceOpening : public ::testing::TestWithParam<SdlDriverCase> {};

TEST_P(SdlDeviceOpening, OpensOffTheAppsThreadOrAnswersWhy) {
    const SdlDriverCase& c = GetParam();
    const char* previous = std::getenv("SDL_AUDIODRIVER");
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("SDL_AUDIODRIVER", c.driver, 1);
    sound_test::LogLines log;
    engine::VirtualClock clock;
    std::atomic<bool> offThread{false};
    const auto appThread = std::this_thread::get_id();
    auto sound = engine::SoundSystem::createForDevice(
        clock, ".", 256, [&](engine::Mixer& mixer, int frames, std::string& whyNot) {
            offThread = std::this_thread::get_id() != appThread;
            return std::unique_ptr<engine::AudioOutput>(
                engine::SdlAudioOutput::open(mixer, frames, whyNot));
        });
    std::string answer;
    sound->setDeviceAnswer([&answer](const std::string& why) { answer = why; });
    EXPECT_STREQ(sound->output().name(), "waiting");
    sound->openDevice();
    while (sound->deviceState() == engine::SoundSystem::DeviceState::Opening) {
        sound->update();
        std::this_thread::yield();
    }
    ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    EXPECT_TRUE(offThread.load());
    if (c.opens) {
        EXPECT_EQ(sound->deviceState(), engine::SoundSystem::DeviceState::Open);
        EXPECT_STREQ(sound->output().name(), "sdl");
        EXPECT_EQ(log.count(std::string("sound: audio device open (") + c.driver), 1);
    } else {
        EXPECT_EQ(sound->deviceState(), engine::SoundSystem::DeviceState::Absent);
        EXPECT_NE(answer.find(c.reason), std::string::npos) << answer;
        EXPECT_EQ(log.size(), 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Drivers, SdlDeviceOpening,
    ::testing::Values(SdlDriverCase{"dummy", "dummy", true, ""},
                      SdlDriverCase{"missing", "no_such_driver", false, "no audio driver"}),
    [](const ::testing::TestParamInfo<SdlDriverCase>& info) { return info.param.name; });

}  // namespace
