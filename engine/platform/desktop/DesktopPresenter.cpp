/*
 * Presents through the window's own surface, so the desktop makes no renderer.
 */
#include "engine/platform/DefaultPresenter.h"

namespace engine {

std::unique_ptr<WindowPresenter> openDefaultPresenter(SDL_Window* window, std::string& error) {
    return WindowPresenter::open(window, WindowPresenter::Kind::WindowSurface, error);
}

}  // namespace engine
