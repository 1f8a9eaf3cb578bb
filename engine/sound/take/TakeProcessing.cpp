/*
 * Runs a raw take through the checks and, if it passes, through trimming and then levelling, so
 * loudness is measured on the trimmed voice.
 */
#include "engine/sound/take/TakeProcessing.h"

#include "engine/sound/take/TakeTrim.h"

namespace engine {

ProcessedTake processTake(const Take& raw, const TakeSettings& settings) {
    ProcessedTake result;
    result.check = checkTake(raw, settings.checks);
    // Set before the early return, so a refused take is empty but still carries the raw rate.
    result.take.rate = raw.rate;
    if (!result.check.ok()) {
        return result;
    }
    LevelledTake levelled =
        levelLoudness(trimSilence(raw, settings.checks.trim), settings.loudness);
    result.take = std::move(levelled.take);
    result.loudnessBefore = levelled.before;
    result.loudnessAfter = levelled.after;
    return result;
}

}  // namespace engine
