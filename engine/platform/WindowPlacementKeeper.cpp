/*
 * Chooses where the window opens, remembers its windowed place while it is full screen, and writes
 * that place out at the end. The order is opening, create the window, opened, any number of
 * toggles, then save while the window still exists. The shared state is windowed_, the geometry
 * that leaving full screen restores.
 */
#include "engine/platform/WindowPlacementKeeper.h"

#include <SDL.h>

#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::vector<ScreenArea> usableScreens() {
    std::vector<ScreenArea> screens;
    const int count = SDL_GetNumVideoDisplays();
    for (int i = 0; i < count; ++i) {
        SDL_Rect r{0, 0, 0, 0};
        // Screens that cannot be queried or have no area are left out; a failed count gives an
        // empty list.
        if (SDL_GetDisplayUsableBounds(i, &r) == 0 && r.w > 0 && r.h > 0) {
            screens.push_back({r.x, r.y, r.w, r.h});
        }
    }
    return screens;
}

WindowGeometry currentGeometry(SDL_Window* window) {
    WindowGeometry g;
    SDL_GetWindowPosition(window, &g.x, &g.y);
    SDL_GetWindowSize(window, &g.width, &g.height);
    return g;
}

}  // namespace

WindowPlacementKeeper::WindowPlacementKeeper(std::string file) : file_(std::move(file)) {}

WindowPlacementKeeper::Opening WindowPlacementKeeper::opening(int askedWidth, int askedHeight,
                                                              double stageWidth,
                                                              double stageHeight) {
    if (askedWidth > 0 && askedHeight > 0) {
        // An explicit size skips the saved place; false tells the caller to ignore the 0, 0
        // position.
        return {{0, 0, askedWidth, askedHeight, false}, false};
    }
    const std::vector<ScreenArea> screens = usableScreens();
    if (!file_.empty()) {
        if (auto saved = loadWindowPlacement(file_, screens)) {
            return {*saved, true};
        }
    }
    const ScreenArea first = screens.empty() ? ScreenArea{} : screens.front();
    return {freshWindowGeometry(first, stageWidth, stageHeight), !screens.empty()};
}

void WindowPlacementKeeper::opened(SDL_Window* window, const Opening& opening) {
    // In full screen SDL would report the screen's size, so the planned geometry is kept instead.
    windowed_ = opening.geometry.fullScreen ? opening.geometry : currentGeometry(window);
    windowed_.fullScreen = false;
}

void WindowPlacementKeeper::toggleFullScreen(SDL_Window* window) {
    const bool on = !fullScreen(window);
    if (on) {
        // Must be read before the switch, while SDL still reports the windowed place.
        windowed_ = currentGeometry(window);
    }
    if (SDL_SetWindowFullscreen(window, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        logLine(std::string("window: cannot ") + (on ? "enter" : "leave") +
                " full screen: " + SDL_GetError());
        return;
    }
    if (!on) {
        // A window opened full screen has no size of its own to SDL; it gets back the one kept.
        SDL_SetWindowSize(window, windowed_.width, windowed_.height);
        SDL_SetWindowPosition(window, windowed_.x, windowed_.y);
    }
}

bool WindowPlacementKeeper::fullScreen(SDL_Window* window) {
    // The desktop flag includes the plain full-screen bit, so either kind gives true.
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void WindowPlacementKeeper::save(SDL_Window* window) {
    if (file_.empty()) {
        return;
    }
    // A window closed in full screen is saved with its windowed size and the flag set, so the next
    // start can open full screen and still have a size to return to.
    WindowGeometry g = fullScreen(window) ? windowed_ : currentGeometry(window);
    g.fullScreen = fullScreen(window);
    saveWindowPlacement(file_, g);
}

}  // namespace engine
