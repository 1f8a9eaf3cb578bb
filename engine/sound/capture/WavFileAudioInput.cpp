/*
 * Plays a recording held in memory as if it were being captured. dueSamples turns elapsed clock
 * time into a position in samples_, takeSamples hands over what lies between delivered_ and that
 * position, and state moves Capturing to Ended once nothing is left. start must come first, and
 * calling it again after the end replays from the beginning.
 */
#include "engine/sound/capture/WavFileAudioInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/sound/take/TakeFile.h"

namespace engine {

namespace {

/// The level meter's window: 50 ms.
constexpr std::size_t kLevelWindow = kCaptureRate / 20;

}  // namespace

WavFileAudioInput::WavFileAudioInput(const std::string& path, const Clock& clock, Pacing pacing)
    : clock_(clock), pacing_(pacing) {
    std::string why;
    Take take;
    if (readTakeFile(path, take, why)) {
        samples_ = std::move(take.samples);
    } else {
        // Kept apart from error_ so that error() stays empty until start() reports the failure,
        // and every later start() can report it again.
        readError_ = "no microphone: the stand-in file " + path + ": " + why;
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
    // Adding half the divisor rounds to the nearest sample: 16666 microseconds give 735, where
    // plain division would give 734.
    const auto due = static_cast<std::size_t>((elapsed * kCaptureRate + 500000) / 1000000);
    return std::min(due, samples_.size());
}

AudioInputState WavFileAudioInput::state() {
    // A recording with no samples meets this at once, so it ends without any takeSamples call.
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
    // The window may reach back into samples delivered by earlier calls, so the level spans 50 ms
    // even when each call brings less.
    const std::size_t windowStart = due > kLevelWindow ? due - kLevelWindow : 0;
    float peak = 0;
    for (std::size_t i = windowStart; i < due; ++i) {
        peak = std::max(peak, std::fabs(samples_[i]));
    }
    level_ = std::min(peak, 1.0f);
    return due - from;
}

}  // namespace engine
