#pragma once
// Whether a take is worth keeping, judged on what the microphone gave (before trimming and
// levelling), with a reason a teacher understands. The same checks are the learner's honest
// measure after a listen-and-repeat round: they say whether a take has the length and loudness
// of a spoken item, and nothing about pronunciation.

#include <string>

#include "engine/sound/take/Take.h"
#include "engine/sound/take/TakeTrim.h"

namespace engine {

enum class TakeVerdict {
    Fine,
    /// No voice at all above the room's noise.
    Silent,
    /// A voice, but so faint that lifting it would lift the room's hiss with it.
    TooQuiet,
    /// The voice is shorter than any spoken item.
    TooShort,
    /// The voice hit the top of the microphone's range and was flattened there.
    Clipped,
};

struct TakeCheckSettings {
    TakeTrimSettings trim;
    /// A voice's peak below this (dBFS) is too quiet.
    double quietPeakDb = -36;
    /// The shortest voice that can be one spoken item (a short syllable is about 150 ms).
    double shortestVoiceMs = 150;
    /// A sample at or above this magnitude is at full scale.
    float fullScale = 0.999f;
    /// A run of this many full-scale samples in a row is clipping (a peak of real speech
    /// touches full scale for a sample or two at most).
    int clippedRunSamples = 4;
};

struct TakeCheck {
    TakeVerdict verdict = TakeVerdict::Fine;
    /// One sentence for the person recording: what is wrong and what to do.
    std::string reason;
    /// Where the voice was found (empty when Silent).
    VoiceSpan voice;
    /// The loudest sample, in dBFS (-inf for digital silence).
    double peakDb = 0;
    /// Runs of full-scale samples found.
    int clippedRuns = 0;

    bool ok() const { return verdict == TakeVerdict::Fine; }
};

/// Checks in this order, the first that fails deciding: Silent, Clipped, TooQuiet, TooShort.
TakeCheck checkTake(const Take& take, const TakeCheckSettings& settings = {});

/// A short English name for log lines and the command line ("silent", "too quiet", ...).
const char* verdictName(TakeVerdict verdict);

}  // namespace engine
