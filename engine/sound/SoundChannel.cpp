/*
 * Channels reach the system through a weak reference, so one may outlive it and then reports not
 * playing.
 */
#include "engine/sound/SoundChannel.h"

#include "engine/sound/SoundSystem.h"

namespace engine {

void SoundChannel::stop() {
    if (auto system = system_.lock()) {
        system->stopVoice(voice_);
    }
    // Cleared even without a system, so playing() is false from here on.
    voice_ = 0;
}

bool SoundChannel::playing() const {
    auto system = system_.lock();
    if (!system || voice_ == 0) {
        return false;
    }
    system->update();
    return system->isLive(voice_);
}

}  // namespace engine
