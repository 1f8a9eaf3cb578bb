#include "app/repeat/TakePlayback.h"

#include "app/AppServices.h"
#include "engine/sound/SoundSystem.h"
#include "engine/sound/capture/WavFileAudioInput.h"
#include "engine/sound/take/TakeWriter.h"
#include "engine/time/Clock.h"

namespace lumivara::repeat {

engine::SoundChannel playTake(const engine::Take& take, const std::string& name) {
    auto& sound = AppServices::current().sound;
    if (!sound || take.samples.empty()) {
        return {};
    }
    auto buffer = std::make_shared<engine::SoundBuffer>(name, 1, engine::takeToPcm16(take));
    const engine::VoiceId voice = sound->startVoice(std::move(buffer), 0, -1, 0, nullptr);
    return voice != 0 ? sound->channelFor(voice) : engine::SoundChannel();
}

engine::SoundChannel playRecording(const std::string& name) {
    auto& sound = AppServices::current().sound;
    return sound ? sound->sound(name).play() : engine::SoundChannel();
}

engine::Take readTakeFile(const std::string& path, std::string& error) {
    // The stand-in microphone reads a WAV file whole and hands it over as a take would come.
    static const engine::VirtualClock unusedClock;
    engine::WavFileAudioInput file(path, unusedClock, engine::WavFileAudioInput::Pacing::AllAtOnce);
    engine::Take take;
    take.samples = file.samples();
    if (take.samples.empty()) {
        file.start();
        error = file.error().empty() ? "the file holds no sound" : file.error();
    }
    return take;
}

}  // namespace lumivara::repeat
