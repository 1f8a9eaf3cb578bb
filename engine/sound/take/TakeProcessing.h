#pragma once
// A take from the microphone to what is kept: checked, trimmed, levelled. The studio keeps the
// result when the teacher accepts it; listen-and-repeat plays it back beside the model.

#include <optional>

#include "engine/sound/take/Take.h"
#include "engine/sound/take/TakeChecks.h"
#include "engine/sound/take/TakeLoudness.h"

namespace engine {

struct TakeSettings {
    TakeCheckSettings checks;
    LoudnessSettings loudness;
};

struct ProcessedTake {
    TakeCheck check;
    /// Trimmed and levelled; empty when the check refused the take.
    Take take;
    /// Loudness before levelling (of the trimmed voice) and after.
    std::optional<double> loudnessBefore;
    std::optional<double> loudnessAfter;

    bool ok() const { return check.ok(); }
};

/// Checks the raw take; when it passes, trims its silence and levels its loudness.
ProcessedTake processTake(const Take& raw, const TakeSettings& settings = {});

}  // namespace engine
