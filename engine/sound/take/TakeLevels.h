#pragma once
// The short-window levels that trimming and the checks both read: one RMS level per window, the
// room's noise and loudest window among them, and the threshold between voice and room.

#include <cstddef>
#include <vector>

#include "engine/sound/take/TakeTrim.h"

namespace engine {

/// What a level is taken to be when a window is digital silence.
constexpr double kSilenceDb = -120;

/// The RMS level (dBFS) of each whole or final part window of `window` samples.
std::vector<double> windowLevelsDb(const std::vector<float>& samples, std::size_t window);

/// No room a teacher records in hisses louder than this; a take whose quietest tenth is louder
/// is voice from end to end (the recording started late or stopped early), not a loud room.
constexpr double kLoudestRoomDb = -35;

struct RoomLevels {
    /// The 10th-percentile window, the room between words, but at most kLoudestRoomDb.
    double noiseDb = kSilenceDb;
    double loudestDb = kSilenceDb;
};

RoomLevels roomLevels(const std::vector<double>& levels);

/// A window above this is voice: the quieter of noise + aboveNoiseDb and loudest + belowPeakDb,
/// kept at least 6 dB over the noise and never under floorDb.
double voiceThresholdDb(const RoomLevels& room, const TakeTrimSettings& settings);

/// 20 log10 of a magnitude; kSilenceDb for zero.
double magnitudeDb(double magnitude);

}  // namespace engine
