#pragma once
// The SDL side of the window's place: the geometry it opens with, full screen on and off, and
// the place remembered between runs (WindowPlacement.h says what is kept and when it is not
// used). The geometry the window had just before it went full screen is what a window closed
// full screen saves, so it opens full screen again and leaves it to the size it had before.

#include <string>

#include "engine/platform/WindowPlacement.h"

struct SDL_Window;

namespace engine {

class WindowPlacementKeeper {
  public:
    /// `file` empty: nothing is read or saved.
    explicit WindowPlacementKeeper(std::string file);

    struct Opening {
        WindowGeometry geometry;
        bool placed = false;  // false: let the system centre it
    };
    /// A size asked for (both above 0) wins; then the saved place; then a fresh one.
    Opening opening(int askedWidth, int askedHeight, double stageWidth, double stageHeight);
    /// Called once the window exists (made full screen already when the opening is).
    void opened(SDL_Window* window, const Opening& opening);

    void toggleFullScreen(SDL_Window* window);
    static bool fullScreen(SDL_Window* window);

    /// Saves the place at close; nothing when there is no file.
    void save(SDL_Window* window);

  private:
    std::string file_;
    WindowGeometry windowed_;  // before full screen
};

}  // namespace engine
