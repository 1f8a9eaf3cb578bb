/*
 * Gives a caller's scroller the book's fixed feel; only the content and the viewport size differ
 * between callers.
 */
#include "app/timeline/book/PageScrolling.h"

#include "engine/tween/Ease.h"

namespace lumivara {

namespace {
constexpr double kScrollEaseSeconds = 0.5;
constexpr double kHoldDistance = 10;
}  // namespace

void configurePageScroller(engine::KineticScroller& scroller, engine::DisplayObject& content,
                           double viewportWidth, double viewportHeight) {
    scroller.setContent(&content);
    scroller.setViewportSize(viewportWidth, viewportHeight);
    scroller.setAxis(engine::ScrollAxis::Vertical);
    scroller.setEase(engine::ease::expoOut);
    scroller.setDuration(kScrollEaseSeconds);
    scroller.setHoldDistance(kHoldDistance);
    scroller.setSticky(false);
    // Comes last, when the content and viewport that a scroll percentage refers to are already
    // set.
    scroller.setScrollPercent(0, false);
}

}  // namespace lumivara
