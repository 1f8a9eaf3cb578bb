/*
 * Forwards a clip's observer notifications to a ClipSoundBinding held by value, so the binding is
 * destroyed together with its observer.
 */
#include "engine/sound/ClipSoundObserver.h"

namespace engine {

ClipSoundBinding& ClipSoundObserver::attach(Clip& clip, SoundSystem& system,
                                            std::vector<ClipSoundBinding::Piece> pieces) {
    auto observer = std::make_shared<ClipSoundObserver>(system, std::move(pieces), &clip);
    // Done before setObserver(), so the first notification already finds the clip's frame and
    // playing state in the binding.
    observer->binding_.attach(clip.currentFrame(), clip.isPlaying());
    // Taken before the move empties the pointer; the observer itself does not move, so the
    // reference holds while the observer lives.
    ClipSoundBinding& binding = observer->binding_;
    clip.setObserver(std::move(observer));
    return binding;
}

ClipSoundObserver::ClipSoundObserver(SoundSystem& system,
                                     std::vector<ClipSoundBinding::Piece> pieces, const Clip* owner)
    : binding_(system, std::move(pieces), owner) {}

void ClipSoundObserver::clipArrived(Clip&, int frame, Arrival how) {
    binding_.arrivedAtFrame(frame, how == Arrival::Advance ? ClipSoundBinding::Arrival::Advance
                                                           : ClipSoundBinding::Arrival::Jump);
}

void ClipSoundObserver::clipPlayingChanged(Clip&, bool playing) {
    if (playing) {
        binding_.startedPlaying();
    } else {
        binding_.stopped();
    }
}

void ClipSoundObserver::clipRemoved(Clip&) {
    binding_.removed();
}

}  // namespace engine
