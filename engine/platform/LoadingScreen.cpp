/*
 * Paces and paints the loading bar: the pacer answers whether a draw is due and counts a yes as
 * drawn, and the drawing function paints the whole picture anew, setting its own clip, alpha and
 * transform.
 */
#include "engine/platform/LoadingScreen.h"

#include <algorithm>

namespace engine {

bool LoadingPacer::due(Micros sinceStart, double fraction) {
    if (sinceStart < kShowAfter) {
        return false;
    }
    // Lets the completed bar bypass the redraw interval, but not the initial delay: after a draw
    // at 340,000, a fraction of 1 at 350,000 is still drawn.
    const bool finished = fraction >= 1 && lastFraction_ < 1;
    if (lastDrawn_ && sinceStart - *lastDrawn_ < kRedrawEvery && !finished) {
        return false;
    }
    // Returning before lastDrawn_ is updated means a stalled load does not restart the interval.
    if (lastDrawn_ && fraction == lastFraction_) {
        return false;
    }
    lastDrawn_ = sinceStart;
    lastFraction_ = fraction;
    return true;
}

void drawLoadingPicture(Canvas& canvas, double scaleX, double scaleY, double fraction) {
    canvas.resetClip();
    canvas.setAlpha(1);
    canvas.setTransform({scaleX, scaleY, 0, 0});
    canvas.clear(LoadingBar::kPage);
    const Rect track = LoadingBar::kTrack;
    const double radius = track.height / 2;
    canvas.fillRoundRect(track, radius, Paint::solid(LoadingBar::kTrackColour));
    const double filled = track.width * std::clamp(fraction, 0.0, 1.0);
    if (filled > 0) {
        // Never narrower than the rounded end, so the first sliver still reads as a bar.
        canvas.fillRoundRect({track.x, track.y, std::max(filled, track.height), track.height},
                             radius, Paint::solid(LoadingBar::kFillColour));
    }
}

}  // namespace engine
