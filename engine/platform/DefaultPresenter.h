#pragma once
// How the platform shows the window's picture unless the window is asked for a renderer. The
// desktop copies it into the window's own surface, with no GL stack at all. In the browser the
// window surface is the size of the page in CSS pixels, a third of a phone's real ones, so the
// picture is copied into a 2D context of the canvas at its device pixels instead, only the
// rectangles that changed, with no renderer and no WebGL.

#include <memory>
#include <string>

#include "engine/platform/WindowPresenter.h"

namespace engine {

/// Null, with a reason in `error`, when the window cannot be presented to that way.
std::unique_ptr<WindowPresenter> openDefaultPresenter(SDL_Window* window, std::string& error);

}  // namespace engine
