#pragma once
// One take from the microphone, for the studio and for listen-and-repeat alike: started, fed
// once a frame, and ended by the person (finish), by the stand-in file running out, by a pause
// after the voice (where the settings ask for one), or at its longest. The recorder never holds
// the input: the caller hands it in on every call, so a microphone that goes away with a
// restart is never touched afterwards.

#include <string>

#include "engine/sound/capture/AudioInput.h"
#include "engine/sound/take/Take.h"

namespace lumivara::repeat {

class TakeRecorder {
  public:
    struct Settings {
        /// The longest take; the recording ends there by itself.
        double longestMs = 8000;
        /// Ends the take once the voice has been quiet this long; 0: only finish() ends it.
        double pauseAfterVoiceMs = 0;
        /// A peak above this counts as voice, for the pause rule and the level meter's scale.
        float voiceLevel = 0.05f;
    };
    enum class State {
        Idle,
        /// The device has been asked and has not answered yet.
        Opening,
        Recording,
        /// The take is complete: take() holds it.
        Done,
        /// The input could not start: error() says why.
        Failed,
    };

    explicit TakeRecorder(Settings settings) : settings_(settings) {}

    /// Starts a new take; whatever the last one held is dropped.
    void start(engine::AudioInput& input);
    /// Takes in what the input captured and ends the take where the rules say.
    void update(engine::AudioInput& input);
    /// Ends the take now, keeping what was captured.
    void finish(engine::AudioInput& input);
    /// Drops the take and stops the input.
    void cancel(engine::AudioInput* input);

    State state() const { return state_; }
    bool busy() const { return state_ == State::Opening || state_ == State::Recording; }
    const engine::Take& take() const { return take_; }
    const std::string& error() const { return error_; }
    /// The input's level now, 0 to 1, for a meter (0 when not recording).
    float level() const { return level_; }

  private:
    void end(engine::AudioInput& input);

    Settings settings_;
    State state_ = State::Idle;
    engine::Take take_;
    std::string error_;
    float level_ = 0;
    bool voiceHeard_ = false;
    std::size_t lastVoiceSample_ = 0;
};

}  // namespace lumivara::repeat
