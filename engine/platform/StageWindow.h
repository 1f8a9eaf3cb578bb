#pragma once
// The app's window: a resizable portrait window showing the stage scaled to fit, with bars where
// the shapes differ. The picture is drawn by the software canvas at the size it appears on
// screen, kept between frames and redrawn where it changed, so the window shows what the
// headless snapshot shows. It is copied into the window's own surface, only the changed
// rectangles, with no GL stack loaded (WindowPresenter); an SDL renderer can be asked for.
//
// The loop is one step function, which a platform that owns the loop can call once per frame;
// the desktop driver calls it and then sleeps until an event arrives or a task falls due. A
// still picture is not redrawn: a step draws only when the display tree changed, the runtime
// was replaced, or the window was exposed or resized.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/display/BitmapData.h"
#include "engine/platform/StageViewport.h"
#include "engine/render/DisplayRenderer.h"
#include "engine/runtime/Runtime.h"

namespace engine {

struct StageWindowSettings {
    std::string title = "Lumivara";
    /// Size in window coordinates; 0 opens where the window was left last time (placementFile)
    /// or at most of the screen's height in the stage's shape.
    int width = 0;
    int height = 0;
    /// Where the window's size, position and full screen are kept between runs; empty: not kept.
    std::string placementFile;
    /// Keeps the window off screen (tests).
    bool hidden = false;
    /// Presents through SDL's software renderer (tests read it back), or through the renderer
    /// SDL picks, the GPU's where there is one, instead of the platform's default way
    /// (engine/platform/DefaultPresenter.h: the window surface on the desktop).
    bool softwareRenderer = false;
    bool gpuRenderer = false;
};

class StageWindow {
  public:
    /// The runtime to show and feed input to; null while there is none (between runs).
    using RuntimeSource = std::function<Runtime*()>;

    /// Opens the window. Null, with a one-line reason in `error`, when there is no display.
    /// Until its first step the window listens to load progress (engine/core/LoadProgress.h):
    /// once a load has taken a third of a second it shows a progress bar.
    static std::unique_ptr<StageWindow> open(const StageWindowSettings& settings,
                                             std::string& error);
    ~StageWindow();
    StageWindow(const StageWindow&) = delete;
    StageWindow& operator=(const StageWindow&) = delete;

    /// What to show: the stage of the current runtime, drawn by `renderer`.
    void show(RuntimeSource runtime, DisplayRenderer& renderer);
    /// Runs `callback` once, right after the stage's first picture has been presented: work
    /// that can wait (opening the audio device) waits for it, so the start is not slowed.
    void onFirstFrame(std::function<void()> callback);

    /// One turn, never blocking: handles waiting events (input goes to the runtime's input
    /// router), runs the tasks that are due and redraws if the picture changed. False once the
    /// user asked to quit; the caller should then stop at once.
    bool step();
    /// Sleeps until an event arrives or the runtime's next task is due.
    void waitForWork();

    /// Full screen on or off (F11 does the same), the stage letterboxed on the whole screen.
    void toggleFullScreen();
    bool fullScreen() const;

    StageViewport viewport() const;
    /// How many times the picture has been drawn and presented.
    std::uint64_t framesDrawn() const;
    /// What presents: "window surface" ("2D canvas" in the browser), or the SDL renderer's name
    /// ("software", "opengl").
    std::string rendererName() const;
    /// Draws the current picture and reads the whole drawable back, bars included, before
    /// presenting it.
    BitmapData captureFrame();

  private:
    struct Impl;
    explicit StageWindow(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

/// The desktop driver: steps the window, sleeping between turns, until the user quits.
/// Returns the process exit status.
int runStageWindow(StageWindow& window);

}  // namespace engine
