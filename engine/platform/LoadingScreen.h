#pragma once
// The picture the window shows while a long load runs (the content at start): the stage's white
// page with a progress bar across its middle. It appears only once the load has taken a third of
// a second, so a quick start goes straight to its first frame, and it is redrawn at most at the
// frame rate, so drawing it never slows the load it reports on.

#include <optional>

#include "engine/render/Canvas.h"
#include "engine/time/Clock.h"

namespace engine {

/// Decides, from the time since the load began and how far it has got, when to draw.
class LoadingPacer {
  public:
    static constexpr Micros kShowAfter = 333'000;
    static constexpr Micros kRedrawEvery = 33'000;

    /// True when the picture should be drawn now; records it as drawn.
    bool due(Micros sinceStart, double fraction);
    bool shown() const { return lastDrawn_.has_value(); }

  private:
    std::optional<Micros> lastDrawn_;
    double lastFraction_ = -1;
};

/// The bar's track and its filled part in stage units, and their colours.
struct LoadingBar {
    static constexpr Rect kTrack{125, 655, 500, 24};
    static constexpr Rgba kPage = 0xffffffff;
    static constexpr Rgba kTrackColour = 0xdde6e2ff;
    static constexpr Rgba kFillColour = 0x2f6f5eff;
};

/// Draws the loading picture over the whole canvas, which shows the stage at `scaleX` x `scaleY`
/// pixels per unit; `fraction` (clamped to 0..1) of the bar is filled.
void drawLoadingPicture(Canvas& canvas, double scaleX, double scaleY, double fraction);

}  // namespace engine
