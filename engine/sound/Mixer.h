#pragma once
// The mixer: sums the playing voices into interleaved stereo float output and runs the result
// through the limiter. It is split between two threads with no lock between them:
//
//   app thread    play / stop / stopAt / stopAll post commands; collect() takes back results
//   audio thread  render() applies the commands queued so far, then mixes one buffer
//
// Without a device both sides run on the app's thread (NullAudioOutput), through the same
// queues, so headless runs exercise the code a phone runs.
//
// A voice plays a stretch [start, end) of a shared buffer from its first sample frame. A voice
// can be queued behind another one ("after"): it begins on the very sample the other ends, which
// is how a clip's recording continues seamlessly across a stop-and-replay or from one piece of
// a recording to the next. Finished voices are reported back with the buffer reference they
// held, so that freeing a recording's memory happens on the app's thread, never in the audio
// callback.

#include <cstdint>
#include <deque>
#include <vector>

#include "engine/sound/Limiter.h"
#include "engine/sound/SoundBuffer.h"
#include "engine/sound/SpscQueue.h"

namespace engine {

/// Names a voice; chosen by the app's side, never reused within a run (0 means none).
using VoiceId = std::uint64_t;

/// What the app's side asks of the audio side.
struct MixerCommand {
    enum class Kind : std::uint8_t { None, Play, Stop, StopAt, StopAll };
    Kind kind = Kind::None;
    VoiceId id = 0;
    /// Play: begin when this voice ends (at once if it is not playing or waiting).
    VoiceId after = 0;
    SoundBufferPtr buffer;
    /// Play: first sample frame. StopAt: the sample frame at which to end.
    std::int64_t start = 0;
    /// Play: the sample frame to end at (-1: the buffer's end).
    std::int64_t end = -1;
    float gain = 1.0f;
};

/// What the audio side reports back.
struct MixerEvent {
    enum class Kind : std::uint8_t { None, Ended, Rejected };
    Kind kind = Kind::None;
    VoiceId id = 0;
    /// The reference the voice held; dropped by whoever collects the event.
    SoundBufferPtr buffer;
};

class Mixer {
  public:
    /// Voices that can sound at once; a play beyond it is rejected (and reported).
    static constexpr int kMaxVoices = 64;

    Mixer() = default;
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // ----- app thread -----

    /// Starts `buffer` at sample frame `start`, ending at `end` (-1: the buffer's end), scaled
    /// by `gain`. With `after` set, it waits for that voice to end and begins on its last
    /// sample's successor.
    void play(VoiceId id, SoundBufferPtr buffer, std::int64_t start, std::int64_t end = -1,
              float gain = 1.0f, VoiceId after = 0);
    /// Silences a voice at once (a waiting one never starts); voices queued behind it begin.
    void stop(VoiceId id);
    /// Lets a voice play on up to sample frame `end` of its buffer, then end; at once when it is
    /// already there or past it.
    void stopAt(VoiceId id, std::int64_t end);
    /// Silences every voice, playing or waiting.
    void stopAll();
    /// Hands over what the audio side reported since the last call, oldest first.
    void collect(std::vector<MixerEvent>& out);

    // ----- audio thread -----

    /// Applies the queued commands, then mixes `frames` stereo frames into `out` (overwritten).
    /// `frames` may be 0 to apply commands only.
    void render(float* out, int frames);
    /// Voices playing or waiting, as the audio side last saw them.
    int liveVoices() const;

  private:
    enum class State : std::uint8_t { Free, Waiting, Playing, Finished };
    struct Voice {
        VoiceId id = 0;
        State state = State::Free;
        SoundBufferPtr buffer;
        std::int64_t pos = 0;
        std::int64_t end = 0;
        float gain = 1.0f;
        VoiceId after = 0;
        int mixFrom = -1;  // offset in the current block to mix from; -1 none
    };

    void post(MixerCommand& cmd);
    void flushBacklog();
    void apply(MixerCommand& cmd);
    Voice* find(VoiceId id);
    void finish(Voice& v, int offset);
    void mixVoice(Voice& v, float* out, int frames);
    void report();

    static constexpr std::size_t kQueueSize = 1024;
    SpscQueue<MixerCommand, kQueueSize> commands_;
    SpscQueue<MixerEvent, kQueueSize> events_;
    // Commands that did not fit while the audio side was slow to drain; posted in order first.
    std::deque<MixerCommand> backlog_;

    // Audio side only.
    Voice voices_[kMaxVoices];
    Limiter limiter_;
};

}  // namespace engine
