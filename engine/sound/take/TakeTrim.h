#pragma once
// Cutting the silence off both ends of a take, so that an item sounds the moment it is tapped.
//
// The take is cut into short windows and each window's RMS level compared with a threshold
// that follows the room: the quieter of (the room's noise, taken as the 10th-percentile window,
// plus `aboveNoiseDb`) and (the loudest window plus `belowPeakDb`), yet at least 6 dB over the
// noise and never below `floorDb`. A take in which no window rises `aboveNoiseDb` over the
// noise holds no voice.
// The voice runs from the first window above it to the last, except that a lone click at either
// end (the record button's, a knock: shorter than `clickMs`, and `clickGapMs` or more from the
// rest) is not voice; a plosive's burst lies much closer to its vowel and stays. A small margin
// of what surrounds the voice is kept (the soft start of a consonant, the decay of the last
// vowel), and the cut ends are faded over that margin so that they never click.

#include <cstddef>

#include "engine/sound/take/Take.h"

namespace engine {

struct TakeTrimSettings {
    double windowMs = 2;
    double floorDb = -50;
    double aboveNoiseDb = 12;
    double belowPeakDb = -20;
    double clickMs = 30;
    double clickGapMs = 150;
    /// Kept before the voice's first window and after its last, and faded in and out.
    double leadMs = 5;
    double tailMs = 8;
};

/// Where the voice starts and ends in a take (sample indices, end exclusive).
struct VoiceSpan {
    std::size_t begin = 0;
    std::size_t end = 0;

    bool empty() const { return end <= begin; }
    std::size_t length() const { return end > begin ? end - begin : 0; }
};

/// The voice's edges as the windows find them (without the margin); empty when no window is
/// above the threshold.
VoiceSpan findVoice(const Take& take, const TakeTrimSettings& settings = {});

/// The take from the voice's start minus the lead to its end plus the tail, faded in over the
/// lead and out over the tail; empty when there is no voice.
Take trimSilence(const Take& take, const TakeTrimSettings& settings = {});

}  // namespace engine
