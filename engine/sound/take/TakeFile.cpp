/*
 * Loads a WAV file into a Take by mixing it to mono, resampling it to kCaptureRate when its rate
 * differs, and scaling it to float; on a failed read the take is left untouched.
 */
#include "engine/sound/take/TakeFile.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/sound/PcmData.h"
#include "engine/sound/Resampler.h"
#include "engine/sound/WavReader.h"

namespace engine {

bool readTakeFile(const std::string& path, Take& take, std::string& error) {
    PcmData pcm;
    if (!readWavFile(path, pcm, error)) {
        return false;
    }
    if (!pcm.warning.empty()) {
        logLine("sound: " + path + ": " + pcm.warning);
    }
    std::vector<std::int16_t> mono = pcm.mixedToMono();
    if (pcm.rate != kCaptureRate && !mono.empty()) {
        mono = resampleLinear(mono, 1, pcm.rate, kCaptureRate);
    }
    take.rate = kCaptureRate;
    take.samples.resize(mono.size());
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just below 1.
    std::transform(mono.begin(), mono.end(), take.samples.begin(),
                   [](std::int16_t v) { return static_cast<float>(v) / 32768.0f; });
    return true;
}

}  // namespace engine
