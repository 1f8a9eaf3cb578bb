#pragma once
// Puts the canvas's picture on the window. The picture is drawn on the CPU, so by default it is
// copied straight into the window's own pixel surface (on X11 a shared-memory image), only the
// rectangles that changed, and no GL stack is loaded at all. Asked for, it goes through an SDL
// renderer instead: SDL's software one (which the tests read back), or whichever SDL picks,
// the GPU's where there is one.
//
// The stage's picture sits at the viewport's place; the rest of the drawable is black bars.

#include <memory>
#include <string>
#include <vector>

#include "engine/display/BitmapData.h"
#include "engine/display/Geometry.h"
#include "engine/platform/StageViewport.h"
#include "engine/render/Canvas.h"

struct SDL_Window;

namespace engine {

class WindowPresenter {
  public:
    enum class Kind {
        WindowSurface,     // the window's own pixels, no renderer
        SoftwareRenderer,  // SDL's software renderer
        AnyRenderer,       // the renderer SDL picks (OpenGL where it can)
    };

    /// Null, with a reason in `error`, when the window cannot be presented to that way.
    static std::unique_ptr<WindowPresenter> open(SDL_Window* window, Kind kind, std::string& error);
    virtual ~WindowPresenter() = default;

    /// What presents: "window surface", or the name of SDL's renderer ("software", "opengl").
    virtual std::string name() const = 0;
    /// The drawable's size in pixels.
    virtual void outputSize(int& width, int& height) = 0;
    /// Puts `canvas` (opaque, the viewport's size) at the viewport's place with black bars
    /// round it, to be shown by show(). Only `changed` (canvas pixels) differs from what was
    /// last put up, unless `whole`: then everything is put up again, bars included.
    virtual void put(const Canvas& canvas, const StageViewport& viewport,
                     const std::vector<Rect>& changed, bool whole) = 0;
    /// Black everywhere (no picture yet).
    virtual void putBlank() = 0;
    /// Shows what was put up since the last show().
    virtual void show() = 0;
    /// The whole drawable as put up, bars included, as straight RGBA (before show(): a
    /// renderer's shown buffer may hold anything).
    virtual BitmapData readBack() = 0;
    /// The drawing surface was lost (a renderer's device reset): the next present is whole.
    virtual void lost() {}

  protected:
    /// Calls `copy(x, y, width, height)` for each canvas rectangle put() copies, in whole
    /// pixels: all of it when `whole`, else the `changed` ones; none when the canvas is not the
    /// viewport's picture (no stage yet, or a size the window has left).
    template <typename Copy>
    static void forEachPut(const Canvas& canvas, const StageViewport& v,
                           const std::vector<Rect>& changed, bool whole, Copy&& copy) {
        if (v.empty() || canvas.width() != v.width || canvas.height() != v.height) {
            return;
        }
        if (whole) {
            copy(0, 0, v.width, v.height);
            return;
        }
        for (const Rect& c : changed) {
            copy(static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(c.width),
                 static_cast<int>(c.height));
        }
    }
};

}  // namespace engine
