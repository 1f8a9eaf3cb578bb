#include "engine/sound/capture/WavFileAudioInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/sound/PcmData.h"
#include "engine/sound/Resampler.h"
#include "engine/sound/WavReader.h"

namespace engine {

namespace {

/// The level meter's window: 50 ms.
constexpr std::size_t kLevelWindow = kCaptureRate / 20;

/// Reads the file as one channel at kCaptureRate; false with the reason when it cannot.
bool readAsMicrophone(const std::string& path, std::vector<float>& out, std::string& error) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) {
        error = std::string("cannot be opened (") + SDL_GetError() + ")";
        return false;
    }
    PcmData pcm;
    const bool ok = readWav(rw, pcm, error);
    SDL_RWclose(rw);
    if (!ok) {
        return false;
    }
    if (!pcm.warning.empty()) {
        logLine("sound: microphone stand-in " + path + ": " + pcm.warning);
    }
    std::vector<std::int16_t> mono;
    const std::size_t channels = static_cast<std::size_t>(std::max(1, pcm.channels));
    mono.reserve(pcm.samples.size() / channels);
    for (std::size_t i = 0; i + channels <= pcm.samples.size(); i += channels) {
        int sum = 0;
        for (std::size_t c = 0; c < channels; ++c) {
            sum += pcm.samples[i + c];
        }
        mono.push_back(static_cast<std::int16_t>(sum / static_cast<int>(channels)));
    }
    if (pcm.rate != kCaptureRate && !mono.empty()) {
        mono = resampleLinear(mono, 1, pcm.rate, kCaptureRate);
    }
    out.resize(mono.size());
    std::transform(mono.begin(), mono.end(), out.begin(),
                   [](std::int16_t v) { return static_cast<float>(v) / 32768.0f; });
    return true;
}

}  // namespace

WavFileAudioInput::WavFileAudioInput(const std::string& path, const Clock& clock, Pacing pacing)
    : clock_(clock), pacing_(pacing) {
    std::string why;
    if (!readAsMicrophone(path, samples_, why)) {
        readError_ = "no microphone: the stand-in file " + path + " " + why;
    }
}

WavFileAudioInput::WavFileAudioInput(std::vector<float> samples, const Clock& clock, Pacing pacing)
    : clock_(clock), pacing_(pacing), samples_(std::move(samples)) {}

void WavFileAudioInput::start() {
    if (state_ == AudioInputState::Capturing) {
        return;
    }
    if (!readError_.empty()) {
        error_ = readError_;
        state_ = AudioInputState::Failed;
        logLine("sound: " + error_);
        return;
    }
    startedAt_ = pacing_ == Pacing::Clock ? clock_.now() : 0;
    delivered_ = 0;
    level_ = 0;
    state_ = AudioInputState::Capturing;
}

void WavFileAudioInput::stop() {
    if (state_ != AudioInputState::Failed) {
        state_ = AudioInputState::Idle;
    }
    level_ = 0;
}

std::size_t WavFileAudioInput::dueSamples() const {
    if (pacing_ == Pacing::AllAtOnce) {
        return samples_.size();
    }
    const Micros elapsed = std::max<Micros>(0, clock_.now() - startedAt_);
    const auto due = static_cast<std::size_t>((elapsed * kCaptureRate + 500000) / 1000000);
    return std::min(due, samples_.size());
}

AudioInputState WavFileAudioInput::state() {
    if (state_ == AudioInputState::Capturing && delivered_ == samples_.size() &&
        dueSamples() == samples_.size()) {
        state_ = AudioInputState::Ended;
    }
    return state_;
}

std::size_t WavFileAudioInput::takeSamples(std::vector<float>& out) {
    if (state_ != AudioInputState::Capturing) {
        return 0;
    }
    const std::size_t due = dueSamples();
    const std::size_t from = delivered_;
    out.insert(out.end(), samples_.begin() + static_cast<std::ptrdiff_t>(from),
               samples_.begin() + static_cast<std::ptrdiff_t>(due));
    delivered_ = due;
    const std::size_t windowStart = due > kLevelWindow ? due - kLevelWindow : 0;
    float peak = 0;
    for (std::size_t i = windowStart; i < due; ++i) {
        peak = std::max(peak, std::fabs(samples_[i]));
    }
    level_ = std::min(peak, 1.0f);
    return due - from;
}

}  // namespace engine
