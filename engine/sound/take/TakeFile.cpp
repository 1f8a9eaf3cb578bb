#include "engine/sound/take/TakeFile.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/sound/PcmData.h"
#include "engine/sound/Resampler.h"
#include "engine/sound/WavReader.h"

namespace engine {

bool readTakeFile(const std::string& path, Take& take, std::string& error) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (rw == nullptr) {
        error = std::string("cannot be opened (") + SDL_GetError() + ")";
        return false;
    }
    PcmData pcm;
    const bool ok = readWav(rw, pcm, error);
    SDL_RWclose(rw);
    if (!ok) {
        return false;
    }
    if (!pcm.warning.empty()) {
        logLine("sound: " + path + ": " + pcm.warning);
    }
    std::vector<std::int16_t> mono;
    const std::size_t channels = static_cast<std::size_t>(std::max(1, pcm.channels));
    mono.reserve(pcm.samples.size() / channels);
    for (std::size_t i = 0; i + channels <= pcm.samples.size(); i += channels) {
        int sum = 0;
        for (std::size_t c = 0; c < channels; ++c) {
            sum += pcm.samples[i + c];
        }
        mono.push_back(static_cast<std::int16_t>(sum / static_cast<int>(channels)));
    }
    if (pcm.rate != kCaptureRate && !mono.empty()) {
        mono = resampleLinear(mono, 1, pcm.rate, kCaptureRate);
    }
    take.rate = kCaptureRate;
    take.samples.resize(mono.size());
    std::transform(mono.begin(), mono.end(), take.samples.begin(),
                   [](std::int16_t v) { return static_cast<float>(v) / 32768.0f; });
    return true;
}

}  // namespace engine
