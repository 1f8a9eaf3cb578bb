/*
 * Judges a raw take and words the reason for refusing it. One pass finds the peak, a second counts
 * clipped runs, and findVoice locates the voice with the trim settings; these measurements are
 * filled in whatever the verdict. The verdict then comes from the first failing test, and a take
 * that fails none keeps the default Fine with an empty reason.
 */
#include "engine/sound/take/TakeChecks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/sound/take/TakeLevels.h"

namespace engine {

namespace {

// A run is counted at the moment it reaches runLength, so a longer one still counts once: with
// runLength 4, ten full-scale samples in a row add 1 and three add 0.
int countClippedRuns(const std::vector<float>& samples, float fullScale, int runLength) {
    int runs = 0;
    int inRun = 0;
    for (const float v : samples) {
        if (std::fabs(v) >= fullScale) {
            if (++inRun == runLength) {
                ++runs;
            }
        } else {
            inRun = 0;
        }
    }
    return runs;
}

std::string clippedReason(int runs) {
    return "The voice was too loud and was cut flat at the top of the microphone's range (" +
           std::to_string(runs) + (runs == 1 ? " time" : " times") +
           "): move a little back from the microphone or speak softer, and record again.";
}

std::string shortReason(double ms, double shortest) {
    char text[200];
    std::snprintf(text, sizeof text,
                  "The voice lasts only %.0f ms, shorter than any spoken item (at least %.0f ms): "
                  "say the whole item, and record again.",
                  ms, shortest);
    return text;
}

}  // namespace

TakeCheck checkTake(const Take& take, const TakeCheckSettings& settings) {
    TakeCheck check;
    float peak = 0;
    for (const float v : take.samples) {
        peak = std::max(peak, std::fabs(v));
    }
    // Digital silence is given minus infinity outright, without taking the logarithm of zero; a
    // peak of 0.5 gives about -6 dB.
    check.peakDb = peak > 0 ? 20.0 * std::log10(peak) : -INFINITY;
    check.clippedRuns =
        countClippedRuns(take.samples, settings.fullScale, settings.clippedRunSamples);
    check.voice = findVoice(take, settings.trim);

    if (check.voice.empty()) {
        check.verdict = TakeVerdict::Silent;
        check.reason =
            "Nothing was heard above the room's own sound: check that the microphone is on and "
            "not muted, speak after pressing record, and record again.";
    } else if (check.clippedRuns > 0) {
        check.verdict = TakeVerdict::Clipped;
        check.reason = clippedReason(check.clippedRuns);
    } else if (check.peakDb < settings.quietPeakDb) {
        check.verdict = TakeVerdict::TooQuiet;
        check.reason =
            "The voice is too faint to use: come closer to the microphone or speak up, and "
            "record again.";
    } else {
        // The length is that of the voice span, without the margins trimming would keep: 6000
        // samples at 48000 Hz are 125 ms, under the default 150, so TooShort.
        const double voiceMs = 1000.0 * static_cast<double>(check.voice.length()) / take.rate;
        if (voiceMs < settings.shortestVoiceMs) {
            check.verdict = TakeVerdict::TooShort;
            check.reason = shortReason(voiceMs, settings.shortestVoiceMs);
        }
    }
    return check;
}

const char* verdictName(TakeVerdict verdict) {
    switch (verdict) {
        case TakeVerdict::Fine:
            return "fine";
        case TakeVerdict::Silent:
            return "silent";
        case TakeVerdict::TooQuiet:
            return "too quiet";
        case TakeVerdict::TooShort:
            return "too short";
        case TakeVerdict::Clipped:
            return "clipped";
    }
    // Reached only by a value outside the enumerators.
    return "fine";
}

}  // namespace engine
