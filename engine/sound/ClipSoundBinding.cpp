/*
 * Keeps a voice in step with a clip's playhead. Clip notifications arrive through the observer
 * hook and lead to startAt(), windDown() or cut(): start at a frame, play out to a frame boundary,
 * or fall silent at once. voice_ follows the playhead, while tail_ is an earlier voice still
 * finishing, and a new voice is queued behind it. resume_ postpones a start until the next
 * arrival. The sound system is held weakly, so once it has gone these calls touch no voices.
 */
#include "engine/sound/ClipSoundBinding.h"

#include <algorithm>

#include "engine/sound/AudioFormat.h"
#include "engine/sound/SoundSystem.h"

namespace engine {

ClipSoundBinding::ClipSoundBinding(SoundSystem& system, const std::string& name,
                                   const DisplayObject* owner)
    : ClipSoundBinding(system, std::vector<Piece>{Piece{1, name}}, owner) {}

ClipSoundBinding::ClipSoundBinding(SoundSystem& system, std::vector<Piece> pieces,
                                   const DisplayObject* owner)
    : system_(system.weak_from_this()), owner_(owner) {
    // locate() searches from the back and relies on this order; raising first frames to at least 1
    // afterwards cannot disturb it.
    std::stable_sort(pieces.begin(), pieces.end(),
                     [](const Piece& a, const Piece& b) { return a.firstFrame < b.firstFrame; });
    for (Piece& p : pieces) {
        pieces_.push_back(LoadedPiece{std::max(1, p.firstFrame), std::move(p.name), nullptr});
    }
    system.addBinding(this);
}

ClipSoundBinding& ClipSoundBinding::attachTo(Clip& clip, SoundSystem& system,
                                             std::vector<Piece> pieces) {
    auto binding = std::make_shared<ClipSoundBinding>(system, std::move(pieces), &clip);
    binding->attach(clip.currentFrame(), clip.isPlaying());
    ClipSoundBinding& kept = *binding;
    clip.setObserver(std::move(binding));
    return kept;
}

void ClipSoundBinding::clipArrived(Clip&, int frame, Arrival how) {
    arrivedAtFrame(frame, how);
}

void ClipSoundBinding::clipPlayingChanged(Clip&, bool playing) {
    if (playing) {
        startedPlaying();
    } else {
        stopped();
    }
}

void ClipSoundBinding::clipRemoved(Clip&) {
    removed();
}

ClipSoundBinding::~ClipSoundBinding() {
    cut();
    if (auto sys = system()) {
        sys->removeBinding(this);
    }
}

void ClipSoundBinding::attach(int frame, bool playing) {
    cut();
    frame_ = frame;
    playing_ = playing;
    resume_ = playing;
}

const SoundBufferPtr& ClipSoundBinding::bufferOf(LoadedPiece& piece) {
    // A null result is not remembered as a failure, so the piece is asked for again the next time
    // it is needed.
    if (!piece.buffer) {
        if (auto sys = system()) {
            piece.buffer = sys->library().load(piece.name);
        }
    }
    return piece.buffer;
}

int ClipSoundBinding::locate(int frame, std::int64_t& sample) {
    // The last piece starting at or before the frame wins: with pieces at frames 1 and 31, frame
    // 33 gives the second at sample 2 * 1470 = 2940. Past that piece's end the answer is silence,
    // not a fall back to an earlier piece.
    for (int i = static_cast<int>(pieces_.size()) - 1; i >= 0; --i) {
        LoadedPiece& p = pieces_[static_cast<std::size_t>(i)];
        if (p.firstFrame <= frame) {
            sample = static_cast<std::int64_t>(frame - p.firstFrame) * kSamplesPerFrame;
            const SoundBufferPtr& buffer = bufferOf(p);
            return buffer && sample < buffer->frames() ? i : -1;
        }
    }
    return -1;
}

int ClipSoundBinding::pieceStartingAt(int frame) const {
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        if (pieces_[i].firstFrame == frame) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void ClipSoundBinding::startAt(int frame) {
    auto sys = system();
    if (!sys) {
        return;
    }
    // Only voice_ is stopped. tail_ plays on, and its id is passed to startVoice() so that the new
    // voice waits for it.
    sys->stopVoice(voice_);
    voice_ = 0;
    voicePiece_ = -1;
    std::int64_t sample = 0;
    const int piece = locate(frame, sample);
    if (piece < 0) {
        return;
    }
    voice_ =
        sys->startVoice(pieces_[static_cast<std::size_t>(piece)].buffer, sample, -1, tail_, this);
    voicePiece_ = piece;
}

void ClipSoundBinding::windDown(int frame) {
    auto sys = system();
    if (!sys || voice_ == 0) {
        return;
    }
    const LoadedPiece& p = pieces_[static_cast<std::size_t>(voicePiece_)];
    // Counted from the piece's own first frame: for a piece placed at 31, winding down at 41 ends
    // it at sample 10 * 1470 = 14700.
    const std::int64_t end = std::max<std::int64_t>(
        0, static_cast<std::int64_t>(frame - p.firstFrame) * kSamplesPerFrame);
    sys->stopVoiceAt(voice_, end);
    tail_ = voice_;
    voice_ = 0;
    voicePiece_ = -1;
}

void ClipSoundBinding::cut() {
    if (auto sys = system()) {
        sys->stopVoice(voice_);
        sys->stopVoice(tail_);
    }
    voice_ = 0;
    tail_ = 0;
    voicePiece_ = -1;
}

void ClipSoundBinding::arrivedAtFrame(int frame, Arrival how) {
    const int previous = frame_;
    frame_ = frame;
    if (!playing_) {
        // A goto that leaves the clip stopped. Anything still winding down ends within the
        // frame by itself; the goto's own frame is not heard.
        return;
    }
    if (how == Arrival::Advance && frame == previous + 1) {
        if (resume_) {
            resume_ = false;
            startAt(frame);
            return;
        }
        const int piece = pieceStartingAt(frame);
        if (piece >= 0 && piece != voicePiece_) {
            // The next piece of the recording takes over on the previous one's last sample.
            windDown(frame);
            startAt(frame);
        }
        return;
    }
    resume_ = false;
    // A jump skips this step, so startAt() cuts the old voice at once. Wrapping from frame 30 to 1
    // instead lets a piece placed at frame 1 play out to sample 30 * 1470 = 44100.
    if (how == Arrival::Advance) {
        // Wrapped round from the last frame (or a skipped frame): finish the frame we left,
        // then carry on from here.
        windDown(previous + 1);
    }
    startAt(frame);
}

void ClipSoundBinding::startedPlaying() {
    // A repeated notice must not restart a voice that is already running.
    if (playing_) {
        return;
    }
    playing_ = true;
    resume_ = false;
    startAt(frame_);
}

void ClipSoundBinding::stopped() {
    if (!playing_) {
        return;
    }
    playing_ = false;
    resume_ = false;
    // frame_ itself is excluded: a voice started on this frame with no advance since gets an end
    // equal to its start sample.
    windDown(frame_);
}

void ClipSoundBinding::removed() {
    cut();
    resume_ = playing_;
}

void ClipSoundBinding::onGlobalStop() {
    // The ids are only forgotten here, as the voices are already silenced. playing_ stays as it
    // was, because the clip itself has not stopped.
    voice_ = 0;
    tail_ = 0;
    voicePiece_ = -1;
    resume_ = playing_;
}

bool ClipSoundBinding::audible() const {
    auto sys = system();
    return sys && (sys->isLive(voice_) || sys->isLive(tail_));
}

}  // namespace engine
