#pragma once
// The recording of a timeline clip, bound to its frames. The clip tells the binding where its
// playhead goes; the binding keeps a voice in step with it:
//
//   frame F spans samples [(F - 1) * 1470, F * 1470) of a recording that begins at frame 1
//   (a recording may also come in pieces, each placed at its own first frame)
//
//   the clip plays on into F      the voice is already there: it keeps going (a new piece
//                                 that begins at F starts on the previous one's last sample)
//   it jumps to F and plays       a voice starts at F's first sample (a voice still playing
//                                 another stretch of the recording is cut)
//   it starts playing on F        a voice starts at F's first sample
//   it stops on F                 the voice plays out up to F's first sample and ends: the
//                                 frames the playhead went through are heard whole, nothing of
//                                 the one it stopped on
//   a global stop                 silence at once; a clip still playing sounds again from the
//                                 next frame it reaches
//   it leaves the display tree    silence at once (should it come back and play on, it is
//                                 heard again from its next frame); the decoded recording is
//                                 let go when the binding is destroyed, with its clip
//
// Each piece is decoded the first time the playhead needs it, not when the clip is made: a page
// with forty spoken items then opens without decoding forty recordings, and a tap decodes only
// the segment it plays (about a millisecond per second of Vorbis). A piece stays decoded while
// the binding lives.
//
// "Plays out up to F's first sample": a clip that starts between two ticks shows its first
// frame for less than a frame's time, so its audio runs up to a frame behind the playhead; a
// segment's end frame therefore lets the last samples of the segment finish instead of cutting
// them, and a replay queued right behind (the loop of a segment) begins on the next sample.
// Where the play began on a tick, which is always so in the headless runs' ticks, the audio is
// exactly on the playhead and the stop is immediate.
//
// The binding is told, never asks: it is the clip's observer (attachTo), and the clip's
// notifications reach the ones below in whatever order a goto produces them. Owned by the
// clip, it lives as long as the clip holds it, and with it the decoded pieces.

#include <memory>
#include <string>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/sound/Mixer.h"
#include "engine/sound/SoundBuffer.h"

namespace engine {

class DisplayObject;
class SoundSystem;

class ClipSoundBinding final : public ClipObserver {
  public:
    /// One piece of a recording: its first sample belongs to frame `firstFrame`.
    struct Piece {
        int firstFrame = 1;
        std::string name;
    };
    /// How the playhead came to a frame.
    using Arrival = ClipObserver::Arrival;

    /// Binds `pieces` to `clip`'s frames and installs the binding as the clip's observer,
    /// taking on the clip's current frame and playing state. Call it right after the clip is
    /// made, before its first frame is entered. The binding is owned by the clip.
    static ClipSoundBinding& attachTo(Clip& clip, SoundSystem& system, std::vector<Piece> pieces);

    /// Binds the recording `name` (one piece from frame 1). `owner` is the
    /// clip the recording belongs to, named in the list of audible sounds.
    ClipSoundBinding(SoundSystem& system, const std::string& name,
                     const DisplayObject* owner = nullptr);
    /// Binds a recording kept in pieces placed at frame positions.
    ClipSoundBinding(SoundSystem& system, std::vector<Piece> pieces,
                     const DisplayObject* owner = nullptr);
    ~ClipSoundBinding() override;
    ClipSoundBinding(const ClipSoundBinding&) = delete;
    ClipSoundBinding& operator=(const ClipSoundBinding&) = delete;

    // ----- the clip's observer hook -----

    void clipArrived(Clip& clip, int frame, Arrival how) override;
    void clipPlayingChanged(Clip& clip, bool playing) override;
    void clipRemoved(Clip& clip) override;

    // ----- notifications from the clip -----

    /// The clip now shows `frame` (from 1), having played on to it or jumped there.
    void arrivedAtFrame(int frame, Arrival how);
    /// The clip began playing (on the frame it shows).
    void startedPlaying();
    /// The clip stopped (on the frame it shows).
    void stopped();
    /// The clip left the display tree: silence.
    void removed();
    /// Takes the clip's state when the binding is attached to a clip that already exists: a
    /// clip found playing sounds from the next frame it reaches (or from the frame it jumps to).
    void attach(int frame, bool playing);

    // ----- for the sound system -----

    /// A global stop silenced this binding's voices.
    void onGlobalStop();
    /// True while some of the recording sounds.
    bool audible() const;
    /// The frame the clip shows, as last told.
    int frame() const { return frame_; }
    bool playing() const { return playing_; }
    const DisplayObject* owner() const { return owner_; }
    void setOwner(const DisplayObject* owner) { owner_ = owner; }

  private:
    struct LoadedPiece {
        int firstFrame;
        std::string name;
        SoundBufferPtr buffer;  // null until the playhead first needs the piece
    };
    std::shared_ptr<SoundSystem> system() const { return system_.lock(); }
    /// The piece's recording, decoded now if it was not yet (empty when unreadable).
    const SoundBufferPtr& bufferOf(LoadedPiece& piece);
    /// The piece that sounds at `frame` and the sample within it, or -1 for silence there.
    int locate(int frame, std::int64_t& sample);
    /// The piece that begins exactly at `frame`, or -1.
    int pieceStartingAt(int frame) const;
    void startAt(int frame);
    void windDown(int frame);
    void cut();

    std::weak_ptr<SoundSystem> system_;
    std::vector<LoadedPiece> pieces_;
    const DisplayObject* owner_;
    int frame_ = 1;
    bool playing_ = false;
    bool resume_ = false;  // silenced by a global stop while playing: sound at the next frame
    VoiceId voice_ = 0;    // the voice following the playhead (maybe queued behind tail_)
    int voicePiece_ = -1;
    VoiceId tail_ = 0;  // a voice playing out to a frame boundary; new voices queue behind
};

}  // namespace engine
