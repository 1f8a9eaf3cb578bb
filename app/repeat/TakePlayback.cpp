/*
 * Starts a learner's take or a named recording on the shared sound system and returns its channel;
 * without a sound system, or with an empty take, the caller gets a default channel.
 */
#include "app/repeat/TakePlayback.h"

#include "app/AppServices.h"
#include "engine/sound/SoundSystem.h"
#include "engine/sound/take/TakeWriter.h"

namespace lumivara::repeat {

engine::SoundChannel playTake(const engine::Take& take, const std::string& name) {
    auto& sound = AppServices::current().sound;
    if (!sound || take.samples.empty()) {
        return {};
    }
    auto buffer = std::make_shared<engine::SoundBuffer>(name, 1, engine::takeToPcm16(take));
    const engine::VoiceId voice = sound->startVoice(std::move(buffer), 0, -1, 0, nullptr);
    // A voice id of 0 means nothing started, so no channel is looked up.
    return voice != 0 ? sound->channelFor(voice) : engine::SoundChannel();
}

engine::SoundChannel playRecording(const std::string& name) {
    auto& sound = AppServices::current().sound;
    return sound ? sound->sound(name).play() : engine::SoundChannel();
}

}  // namespace lumivara::repeat
