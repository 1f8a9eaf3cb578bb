#pragma once
// Bringing every take to one loudness, so that a page of recorded items sounds even and a
// recorded item sits beside a synthesised one without a jump. Loudness is EBU R128 integrated
// loudness (LUFS, gated, K-weighted), measured by libebur128.
//
// A take is scaled by one gain. Where that gain would lift its peaks past `peakCeiling`, the
// peaks are held down by a limiter rather than the gain lowered, so quiet-but-peaky speech still
// reaches the target; the result's loudness is measured again and reported.

#include <optional>

#include "engine/sound/take/Take.h"

namespace engine {

/// Where every accepted take is brought: where the synthesised voice of the book sits (its
/// recordings measure -22.5 to -18.7 LUFS from the 10th to the 90th percentile, -20.3 the
/// median), so that recorded and synthesised items play at one level.
constexpr double kTakeTargetLufs = -20.0;

struct LoudnessSettings {
    double targetLufs = kTakeTargetLufs;
    /// The highest magnitude a levelled take may reach (about -1 dBFS).
    float peakCeiling = 0.89f;
    /// The most gain applied; a take that would need more is too quiet to lift without
    /// lifting the room's noise with it (TakeChecks refuses it first).
    double maxGainDb = 30;
};

/// The take's integrated loudness in LUFS; none when it is too short or too quiet for the
/// measure's gate (under 400 ms, or nothing above -70 LUFS).
std::optional<double> integratedLoudness(const Take& take);

struct LevelledTake {
    Take take;
    /// Loudness before and after; `after` is none only when `before` was.
    std::optional<double> before;
    std::optional<double> after;
    double gainDb = 0;
    /// Whether the limiter had to hold peaks down.
    bool limited = false;
};

/// The take brought to `settings.targetLufs`; a take without a measurable loudness comes back
/// as it was.
LevelledTake levelLoudness(const Take& take, const LoudnessSettings& settings = {});

}  // namespace engine
