/*
 * Collects one take from an input that is passed in on each call. start() clears the last take and
 * opens the input, update() appends new samples and tests the ending rules, and end() stops the
 * input and leaves the finished take in take_. Outside Opening and Recording, update() and
 * finish() do nothing.
 */
#include "app/repeat/TakeRecorder.h"

#include <algorithm>
#include <cmath>

namespace lumivara::repeat {

void TakeRecorder::start(engine::AudioInput& input) {
    take_ = engine::Take{};
    error_.clear();
    level_ = 0;
    voiceHeard_ = false;
    lastVoiceSample_ = 0;
    input.start();
    state_ = State::Opening;
    update(input);
}

void TakeRecorder::update(engine::AudioInput& input) {
    if (!busy()) {
        return;
    }
    const engine::AudioInputState inputState = input.state();
    if (inputState == engine::AudioInputState::Failed) {
        error_ = input.error();
        state_ = State::Failed;
        level_ = 0;
        return;
    }
    if (inputState == engine::AudioInputState::Opening) {
        return;
    }
    state_ = State::Recording;
    const std::size_t before = take_.samples.size();
    input.takeSamples(take_.samples);
    for (std::size_t i = before; i < take_.samples.size(); ++i) {
        if (std::fabs(take_.samples[i]) >= settings_.voiceLevel) {
            voiceHeard_ = true;
            lastVoiceSample_ = i;
        }
    }
    level_ = std::clamp(input.level(), 0.0f, 1.0f);
    const bool ranOut = inputState == engine::AudioInputState::Ended;
    const bool longest = take_.samples.size() >= take_.samplesIn(settings_.longestMs);
    // Quiet is counted in samples since the last loud one: with that at index 999 and 1500 samples
    // held, 501 are compared with the pause.
    const bool paused =
        settings_.pauseAfterVoiceMs > 0 && voiceHeard_ &&
        take_.samples.size() - lastVoiceSample_ >= take_.samplesIn(settings_.pauseAfterVoiceMs);
    if (ranOut || longest || paused) {
        // One read can overshoot the limit, so the excess is cut.
        if (longest) {
            take_.samples.resize(take_.samplesIn(settings_.longestMs));
        }
        end(input);
    }
}

void TakeRecorder::finish(engine::AudioInput& input) {
    if (!busy()) {
        return;
    }
    // A last update takes in samples still waiting; it may itself end or fail the take, hence the
    // second busy() test.
    update(input);
    if (busy()) {
        end(input);
    }
}

void TakeRecorder::cancel(engine::AudioInput* input) {
    if (busy() && input != nullptr) {
        input->stop();
    }
    take_ = engine::Take{};
    state_ = State::Idle;
    level_ = 0;
}

void TakeRecorder::end(engine::AudioInput& input) {
    input.stop();
    state_ = State::Done;
    level_ = 0;
}

}  // namespace lumivara::repeat
