#pragma once
// The one place that decides where takes come from. The app passes its command line's
// `--microphone-wav FILE` as `options.wavFile`; when that is empty the environment variable
// LUMIVARA_MICROPHONE_WAV is read instead, so a test can swap the microphone for a file without
// touching the command line. With neither, the real microphone (SdlAudioInput).

#include <memory>
#include <string>

#include "engine/sound/capture/AudioInput.h"
#include "engine/sound/capture/WavFileAudioInput.h"
#include "engine/time/Clock.h"

namespace engine {

struct AudioInputOptions {
    /// A WAV file to hear in place of the microphone; empty: LUMIVARA_MICROPHONE_WAV, else the
    /// microphone.
    std::string wavFile;
    /// How the stand-in file is delivered (paced by the clock, or all at once).
    WavFileAudioInput::Pacing pacing = WavFileAudioInput::Pacing::Clock;
};

/// Makes the input. Never null: an input that cannot work says so through state() and error()
/// once started. `clock` must outlive the input.
std::unique_ptr<AudioInput> makeAudioInput(const AudioInputOptions& options, const Clock& clock);

/// The name of the environment variable read when `options.wavFile` is empty.
inline constexpr const char* kMicrophoneWavVariable = "LUMIVARA_MICROPHONE_WAV";

}  // namespace engine
