#include "engine/sound/capture/SdlAudioInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/platform/BackgroundThreads.h"
#include "engine/sound/SdlThreadData.h"

namespace engine {

namespace {
/// About three seconds: the app's thread drains it every tick, so only a long stall loses any.
constexpr std::size_t kRingSamples = 1u << 17;
constexpr int kDeviceBufferFrames = 512;
/// The level meter's window: 50 ms.
constexpr int kLevelWindow = kCaptureRate / 20;
}  // namespace

SdlAudioInput::SdlAudioInput() : ring_(kRingSamples) {}

SdlAudioInput::~SdlAudioInput() {
    stop();
    if (audioSubsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

void SdlAudioInput::start() {
    const AudioInputState now = state();
    if (now == AudioInputState::Opening || now == AudioInputState::Capturing) {
        return;
    }
    if (opener_.joinable()) {
        opener_.join();  // the thread of an earlier open that failed
    }
    // The subsystem is counted, and the output has usually started it already; starting it
    // here, on the app's thread, keeps SDL's counting on one thread. Only the device's open,
    // which may wait on a sound server, goes to the opener thread.
    if (!audioSubsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            std::lock_guard<std::mutex> lock(errorMutex_);
            error_ = std::string("no microphone: no audio driver (") + SDL_GetError() + ")";
            state_ = AudioInputState::Failed;
            logLine("sound: " + error_);
            return;
        }
        audioSubsystem_ = true;
    }
    {
        std::lock_guard<std::mutex> lock(errorMutex_);
        error_.clear();
    }
    ring_.clear();
    level_ = 0;
    state_ = AudioInputState::Opening;
    // Opening can wait on the user's permission; where there are no threads (the browser, whose
    // permission prompt does not block) it opens here.
    if (backgroundThreadsAvailable()) {
        opener_ = std::thread([this] { open(); });
    } else {
        open();
    }
}

void SdlAudioInput::open() {
    releaseSdlThreadDataAtExit();
    SDL_AudioSpec want{};
    want.freq = kCaptureRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = kDeviceBufferFrames;
    want.callback = &SdlAudioInput::callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
    if (device == 0) {
        std::lock_guard<std::mutex> lock(errorMutex_);
        error_ = std::string("no microphone: ") + SDL_GetError();
        state_ = AudioInputState::Failed;
        return;
    }
    device_ = device;
    levelPeak_ = 0;
    levelSamples_ = 0;
    SDL_PauseAudioDevice(device, 0);
    state_ = AudioInputState::Capturing;
}

void SdlAudioInput::stop() {
    if (opener_.joinable()) {
        opener_.join();  // an open in progress answers first; the device is then closed below
    }
    if (device_ != 0) {
        // Returns once the callback has finished for good.
        SDL_CloseAudioDevice(device_);
        device_ = 0;
    }
    ring_.clear();
    level_ = 0;
    if (state_ != AudioInputState::Failed) {
        state_ = AudioInputState::Idle;
    }
}

AudioInputState SdlAudioInput::state() {
    const AudioInputState now = state_.load();
    if (now == AudioInputState::Failed && opener_.joinable()) {
        opener_.join();
        std::lock_guard<std::mutex> lock(errorMutex_);
        logLine("sound: " + error_);
    } else if (now == AudioInputState::Capturing && opener_.joinable()) {
        opener_.join();
        logRoutine(std::string("sound: microphone open (") + SDL_GetCurrentAudioDriver() + ")");
    }
    return now;
}

std::string SdlAudioInput::error() const {
    std::lock_guard<std::mutex> lock(errorMutex_);
    return error_;
}

std::size_t SdlAudioInput::takeSamples(std::vector<float>& out) {
    if (state() != AudioInputState::Capturing) {
        return 0;
    }
    return ring_.readAll(out);
}

float SdlAudioInput::level() const {
    return level_.load(std::memory_order_relaxed);
}

std::size_t SdlAudioInput::droppedSamples() const {
    return ring_.dropped();
}

void SdlAudioInput::callback(void* self, unsigned char* stream, int bytes) {
    auto* in = static_cast<SdlAudioInput*>(self);
    const auto* samples = reinterpret_cast<const float*>(stream);
    const int count = bytes / static_cast<int>(sizeof(float));
    in->ring_.write(samples, static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        in->levelPeak_ = std::max(in->levelPeak_, std::fabs(samples[i]));
        if (++in->levelSamples_ == kLevelWindow) {
            in->level_.store(std::min(in->levelPeak_, 1.0f), std::memory_order_relaxed);
            in->levelPeak_ = 0;
            in->levelSamples_ = 0;
        }
    }
}

}  // namespace engine
