#include "engine/sound/SdlAudioOutput.h"

#include <SDL.h>

#include "engine/platform/QuietAudioLibrary.h"
#include "engine/sound/AudioFormat.h"
#include "engine/sound/SdlThreadData.h"

namespace engine {

std::unique_ptr<SdlAudioOutput> SdlAudioOutput::open(Mixer& mixer, int bufferFrames,
                                                     std::string& whyNot) {
    // Usually called on the opener's thread, where SDL leaves its error text behind.
    releaseSdlThreadDataAtExit();
    quietAudioLibraryMessages();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        whyNot = std::string("no audio driver: ") + SDL_GetError();
        return nullptr;
    }
    std::unique_ptr<SdlAudioOutput> out(new SdlAudioOutput(mixer, bufferFrames));
    SDL_AudioSpec want{};
    want.freq = kMixRate;
    want.format = AUDIO_F32SYS;
    want.channels = kMixChannels;
    want.samples = static_cast<Uint16>(bufferFrames);
    want.callback = &SdlAudioOutput::callback;
    want.userdata = out.get();
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to the hardware's format itself, so the callback always
    // receives exactly `bufferFrames` frames of 44100 Hz stereo float.
    out->device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (out->device_ == 0) {
        whyNot = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    const char* driver = SDL_GetCurrentAudioDriver();
    out->driver_ = driver != nullptr ? driver : "?";
    SDL_PauseAudioDevice(out->device_, 0);
    return out;
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ != 0) {
        // Returns once the callback has finished for good, so the mixer may go after this.
        SDL_CloseAudioDevice(device_);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

std::string SdlAudioOutput::describe() const {
    return driver_ + ", " + std::to_string(bufferFrames_) + "-frame buffer";
}

void SdlAudioOutput::callback(void* self, unsigned char* stream, int bytes) {
    auto* out = static_cast<SdlAudioOutput*>(self);
    const int frames = bytes / static_cast<int>(sizeof(float) * kMixChannels);
    out->mixer_.render(reinterpret_cast<float*>(stream), frames);
}

}  // namespace engine
