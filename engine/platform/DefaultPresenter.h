#pragma once
// How the platform shows the window's picture unless the window is asked for a renderer. The
// desktop copies it into the window's own surface, with no GL stack at all. In the browser the
// window surface is the size of the page in CSS pixels, a third of a phone's real ones, so the
// picture goes through the renderer SDL picks there (WebGL), which fills every device pixel.

#include "engine/platform/WindowPresenter.h"

namespace engine {

WindowPresenter::Kind defaultPresenterKind();

}  // namespace engine
