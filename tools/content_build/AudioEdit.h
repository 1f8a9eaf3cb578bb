#pragma once
// The sample edits the voice stage makes: cutting the silence off both ends of a recording (so a
// tapped item sounds at once and a repeated one follows without a gap), joining the parts of one
// segment, and bringing a piece to an exact length.

#include <cstddef>
#include <string>

#include "tools/content_build/MonoPcm.h"

namespace contentbuild {

struct TrimSettings {
    /// Loudness is measured over windows of this length.
    double windowMs = 5;
    /// A window is sound when its RMS level is above both of these: an absolute floor and a
    /// level relative to the loudest window (which copes with a recording's room noise).
    double floorDb = -48;
    double belowPeakDb = -40;
    /// Kept before the first and after the last window of sound: the soft start of a consonant
    /// and the decay of the last vowel.
    double leadMs = 3;
    double tailMs = 15;
    /// Ramps at the cut ends, so that a cut never clicks.
    double fadeInMs = 2;
    double fadeOutMs = 8;

    /// Folded into cache keys: a change here remakes every trimmed recording.
    std::string describe() const;
};

/// The recording without the silence at its ends; empty when it holds no sound at all.
MonoPcm trimSilence(const MonoPcm& in, const TrimSettings& settings = {});

/// Appends `part` to `whole`, with `pauseMs` of silence between them when both have sound.
void appendWithPause(MonoPcm& whole, const MonoPcm& part, double pauseMs);

/// Brings the piece to exactly `samples` long: silence is added at the end, or the end is cut
/// off with a short fade.
void fitToLength(MonoPcm& pcm, std::size_t samples, double fadeOutMs = 8);

}  // namespace contentbuild
