#pragma once
// Connects a timeline clip to the recording bound to its frames: it hears the clip's playhead
// through the clip's observer hook and passes each move on to a ClipSoundBinding. The
// observer lives as long as the clip holds it, so the recording's decoded audio is held from
// the clip's creation until the clip goes.

#include <memory>
#include <vector>

#include "engine/display/Clip.h"
#include "engine/sound/ClipSoundBinding.h"

namespace engine {

class SoundSystem;

class ClipSoundObserver final : public ClipObserver {
  public:
    /// Binds `pieces` to `clip`'s frames and installs itself as the clip's observer, taking on
    /// the clip's current frame and playing state. Call it right after the clip is made,
    /// before its first frame is entered. Returns the binding (owned by the clip).
    static ClipSoundBinding& attach(Clip& clip, SoundSystem& system,
                                    std::vector<ClipSoundBinding::Piece> pieces);

    ClipSoundObserver(SoundSystem& system, std::vector<ClipSoundBinding::Piece> pieces,
                      const Clip* owner);

    void clipArrived(Clip& clip, int frame, Arrival how) override;
    void clipPlayingChanged(Clip& clip, bool playing) override;
    void clipRemoved(Clip& clip) override;

    ClipSoundBinding& binding() { return binding_; }

  private:
    ClipSoundBinding binding_;
};

}  // namespace engine
