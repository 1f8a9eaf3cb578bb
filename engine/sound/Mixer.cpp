#include "engine/sound/Mixer.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
constexpr float kSampleScale = 1.0f / 32768.0f;
}

// ----- app thread -----

void Mixer::post(MixerCommand& cmd) {
    flushBacklog();
    if (!backlog_.empty() || !commands_.push(cmd)) {
        backlog_.push_back(std::move(cmd));
    }
}

void Mixer::flushBacklog() {
    while (!backlog_.empty() && commands_.push(backlog_.front())) {
        backlog_.pop_front();
    }
}

void Mixer::play(VoiceId id, SoundBufferPtr buffer, std::int64_t start, std::int64_t end,
                 float gain, VoiceId after) {
    MixerCommand cmd;
    cmd.kind = MixerCommand::Kind::Play;
    cmd.id = id;
    cmd.after = after;
    cmd.buffer = std::move(buffer);
    cmd.start = start;
    cmd.end = end;
    cmd.gain = gain;
    post(cmd);
}

void Mixer::stop(VoiceId id) {
    MixerCommand cmd;
    cmd.kind = MixerCommand::Kind::Stop;
    cmd.id = id;
    post(cmd);
}

void Mixer::stopAt(VoiceId id, std::int64_t end) {
    MixerCommand cmd;
    cmd.kind = MixerCommand::Kind::StopAt;
    cmd.id = id;
    cmd.start = end;
    post(cmd);
}

void Mixer::stopAll() {
    MixerCommand cmd;
    cmd.kind = MixerCommand::Kind::StopAll;
    post(cmd);
}

void Mixer::collect(std::vector<MixerEvent>& out) {
    MixerEvent e;
    while (events_.pop(e)) {
        out.push_back(std::move(e));
    }
    flushBacklog();
}

// ----- audio thread -----

Mixer::Voice* Mixer::find(VoiceId id) {
    if (id == 0) {
        return nullptr;
    }
    for (Voice& v : voices_) {
        if (v.id == id && (v.state == State::Playing || v.state == State::Waiting)) {
            return &v;
        }
    }
    return nullptr;
}

void Mixer::finish(Voice& v, int offset) {
    // Ends `v` at `offset` in the current block and starts the voices queued behind it there.
    // Those that end in the same block (zero-length stretches) cascade in turn; the chain is
    // bounded by the number of voices.
    v.state = State::Finished;
    v.mixFrom = -1;
    for (Voice& w : voices_) {
        if (w.state == State::Waiting && w.after == v.id) {
            w.state = State::Playing;
            w.mixFrom = offset;
        }
    }
}

void Mixer::apply(MixerCommand& cmd) {
    switch (cmd.kind) {
        case MixerCommand::Kind::Play: {
            Voice* slot = nullptr;
            for (Voice& v : voices_) {
                if (v.state == State::Free) {
                    slot = &v;
                    break;
                }
            }
            if (slot == nullptr) {
                MixerEvent e{MixerEvent::Kind::Rejected, cmd.id, std::move(cmd.buffer)};
                events_.push(e);  // room is checked before commands are taken
                return;
            }
            const std::int64_t length = cmd.buffer ? cmd.buffer->frames() : 0;
            slot->id = cmd.id;
            slot->buffer = std::move(cmd.buffer);
            slot->pos = std::clamp<std::int64_t>(cmd.start, 0, length);
            slot->end = cmd.end < 0 ? length : std::clamp<std::int64_t>(cmd.end, slot->pos, length);
            slot->gain = cmd.gain;
            slot->after = cmd.after;
            const bool waits = find(cmd.after) != nullptr && cmd.after != cmd.id;
            slot->state = waits ? State::Waiting : State::Playing;
            slot->mixFrom = waits ? -1 : 0;
            return;
        }
        case MixerCommand::Kind::Stop:
            if (Voice* v = find(cmd.id)) {
                finish(*v, 0);
            }
            return;
        case MixerCommand::Kind::StopAt:
            if (Voice* v = find(cmd.id)) {
                v->end = std::min(v->end, std::max(cmd.start, v->pos));
                if (v->state == State::Playing && v->pos >= v->end) {
                    finish(*v, 0);
                }
            }
            return;
        case MixerCommand::Kind::StopAll:
            for (Voice& v : voices_) {
                if (v.state == State::Playing || v.state == State::Waiting) {
                    v.state = State::Finished;
                    v.mixFrom = -1;
                }
            }
            return;
        case MixerCommand::Kind::None:
            return;
    }
}

void Mixer::mixVoice(Voice& v, float* out, int frames) {
    const int from = v.mixFrom;
    v.mixFrom = -1;
    const std::int64_t room = frames - from;
    const int n = static_cast<int>(std::min<std::int64_t>(room, v.end - v.pos));
    if (n <= 0) {
        if (v.pos >= v.end) {
            finish(v, from);
        }
        return;
    }
    const std::int16_t* src = v.buffer->data() + v.pos * v.buffer->channels();
    float* dst = out + 2 * from;
    const float g = v.gain * kSampleScale;
    if (v.buffer->channels() == 1) {
        for (int i = 0; i < n; ++i) {
            const float s = static_cast<float>(src[i]) * g;
            dst[2 * i] += s;
            dst[2 * i + 1] += s;
        }
    } else {
        for (int i = 0; i < 2 * n; ++i) {
            dst[i] += static_cast<float>(src[i]) * g;
        }
    }
    v.pos += n;
    if (v.pos >= v.end) {
        finish(v, from + n);
    }
}

void Mixer::render(float* out, int frames) {
    // Take commands only while results can certainly be reported: every command can finish at
    // most every voice plus reject one play.
    // Each command's results are reported before the next is taken, so a voice that a command
    // ends gives its slot back at once: a stop followed by a play, or a burst of them larger
    // than the voice limit, never finds the slots taken by voices that have already ended.
    MixerCommand cmd;
    while (kQueueSize - events_.size() > static_cast<std::size_t>(kMaxVoices) + 1 &&
           commands_.pop(cmd)) {
        apply(cmd);
        cmd = MixerCommand{};  // drop the buffer reference now, while the voice holds its own
        report();
    }
    if (frames > 0) {
        std::memset(out, 0, sizeof(float) * 2 * static_cast<std::size_t>(frames));
        for (Voice& v : voices_) {
            v.mixFrom = v.state == State::Playing ? 0 : -1;
        }
        // Voices started part way through the block by a voice ending before them are mixed in
        // a later pass, whatever their slot order.
        for (bool again = true; again;) {
            again = false;
            for (Voice& v : voices_) {
                if (v.state == State::Playing && v.mixFrom >= 0) {
                    mixVoice(v, out, frames);
                    again = true;
                }
            }
        }
        limiter_.process(out, frames);
    } else {
        // Commands only: voices already at their end finish now, and their followers start on
        // the next block's first sample.
        for (Voice& v : voices_) {
            if (v.state == State::Playing && v.pos >= v.end) {
                finish(v, 0);
            }
        }
        for (Voice& v : voices_) {
            v.mixFrom = -1;
        }
    }
    report();
}

void Mixer::report() {
    for (Voice& v : voices_) {
        if (v.state != State::Finished) {
            continue;
        }
        MixerEvent e{MixerEvent::Kind::Ended, v.id, std::move(v.buffer)};
        if (!events_.push(e)) {
            v.buffer = std::move(e.buffer);  // full: try again after the next block
            return;
        }
        v = Voice{};
    }
}

int Mixer::liveVoices() const {
    int n = 0;
    for (const Voice& v : voices_) {
        n += v.state == State::Playing || v.state == State::Waiting ? 1 : 0;
    }
    return n;
}

}  // namespace engine
