/*
 * Settles on one file name from the options or the environment; whether it is empty decides
 * between a file-backed input and the SDL device.
 */
#include "engine/sound/capture/AudioInputFactory.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/sound/capture/SdlAudioInput.h"

namespace engine {

std::unique_ptr<AudioInput> makeAudioInput(const AudioInputOptions& options, const Clock& clock) {
    std::string file = options.wavFile;
    if (file.empty()) {
        const char* fromEnvironment = std::getenv(kMicrophoneWavVariable);
        // An unset variable gives null, from which a std::string must not be built.
        file = fromEnvironment != nullptr ? fromEnvironment : "";
    }
    if (!file.empty()) {
        logLine("sound: the microphone is the file " + file);
        return std::make_unique<WavFileAudioInput>(file, clock, options.pacing);
    }
    return std::make_unique<SdlAudioInput>();
}

}  // namespace engine
