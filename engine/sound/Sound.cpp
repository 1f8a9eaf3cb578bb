/*
 * Playing locks the weakly held system for the call and yields the idle channel when that system
 * is gone.
 */
#include "engine/sound/Sound.h"

#include "engine/sound/SoundSystem.h"

namespace engine {

SoundChannel Sound::play() const {
    auto system = system_.lock();
    if (!system || !buffer_ || buffer_->empty()) {
        return SoundChannel();
    }
    return system->channelFor(system->startVoice(buffer_, 0, -1, 0, nullptr));
}

}  // namespace engine
