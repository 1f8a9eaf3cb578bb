#pragma once
// The one way the book's scrolling views move: vertical, an exponential ease over half a second,
// a 10-unit hold before the content follows, not sticky, starting at the top. The tall pages and
// the bookmark list share it so they feel the same under a finger.

#include "engine/display/DisplayObject.h"
#include "engine/scroll/KineticScroller.h"

namespace lumivara {

/// Points `scroller` at `content` in a viewport of the given size, with the book's settings.
void configurePageScroller(engine::KineticScroller& scroller, engine::DisplayObject& content,
                           double viewportWidth, double viewportHeight);

}  // namespace lumivara
