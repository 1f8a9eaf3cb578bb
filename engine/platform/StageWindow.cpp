#include "engine/platform/StageWindow.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/core/LoadProgress.h"
#include "engine/core/Log.h"
#include "engine/display/CharRestriction.h"
#include "engine/platform/DefaultPresenter.h"
#include "engine/platform/LoadingScreen.h"
#include "engine/platform/SdlKeyNames.h"
#include "engine/platform/WindowPlacementKeeper.h"
#include "engine/platform/WindowPresenter.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/StagePicture.h"

namespace engine {

namespace {

// The longest sleep between turns when nothing is queued: work posted from another thread
// enters the queue only at a turn.
constexpr int kLongestWaitMs = 250;

std::string sdlError(const char* what) {
    return std::string(what) + ": " + SDL_GetError();
}

}  // namespace

struct StageWindow::Impl {
    SDL_Window* window = nullptr;
    std::unique_ptr<WindowPresenter> presenter;
    // Keeps the picture between frames and redraws what changed; made for displayRenderer.
    std::unique_ptr<FrameRenderer> frameRenderer;
    const DisplayRenderer* frameRendererFor = nullptr;
    bool videoStarted = false;
    std::unique_ptr<WindowPlacementKeeper> placement;

    RuntimeSource runtime;
    DisplayRenderer* displayRenderer = nullptr;
    Canvas canvas{0, 0};
    StageViewport viewport;

    const Runtime* shownRuntime = nullptr;
    std::uint64_t shownGeneration = 0;
    bool dirty = true;
    bool quit = false;
    std::uint64_t frames = 0;
    bool stepped = false;
    // Called once, right after the stage's first picture is presented.
    std::function<void()> firstFrame = [] {};

    ~Impl() {
        setLoadProgressListener(nullptr);
        presenter.reset();
        if (window != nullptr) {
            placement->save(window);
            SDL_DestroyWindow(window);
        }
        if (videoStarted) {
            SDL_EnableScreenSaver();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            // The last part of SDL in use ends SDL itself, which also closes its D-Bus
            // connection (kept open for the screen saver).
            if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) {
                SDL_Quit();
            }
        }
    }

    void measure() {
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        presenter->outputSize(ow, oh);
        viewport = fitStage(ww, wh, ow, oh, Runtime::kStageWidth, Runtime::kStageHeight);
    }

    void handle(const SDL_Event& e, Runtime* rt);
    void handleWindowEvent(const SDL_WindowEvent& e);
    bool needsRedraw(const Runtime* rt) const {
        return dirty || rt != shownRuntime ||
               (rt != nullptr && displayGeneration() != shownGeneration);
    }
    /// Brings the picture up to date and puts it up on the presenter (not yet shown).
    void render(Runtime* rt);
    /// Shows the loading screen for a load that runs before the first step.
    LoadProgressListener loadingReporter();
    void presentLoading(double fraction);
};

void StageWindow::Impl::handleWindowEvent(const SDL_WindowEvent& e) {
    switch (e.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
            dirty = true;
            break;
        default:
            break;
    }
}

void StageWindow::Impl::handle(const SDL_Event& e, Runtime* rt) {
    switch (e.type) {
        case SDL_QUIT:
            quit = true;
            return;
        case SDL_WINDOWEVENT:
            handleWindowEvent(e.window);
            return;
        case SDL_KEYDOWN:
            // Full screen is the window's own key, answered with or without a runtime.
            if (e.key.keysym.sym == SDLK_F11) {
                if (e.key.repeat == 0) {
                    placement->toggleFullScreen(window);
                }
                return;
            }
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The texture's contents (or the texture itself) are gone; make it again.
            presenter->lost();
            dirty = true;
            return;
        default:
            break;
    }
    if (rt == nullptr) {
        return;
    }
    InputRouter& input = rt->input();
    switch (e.type) {
        // Presses made by a finger also arrive as mouse events from SDL; the finger events
        // below are the ones that count.
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                measure();
                input.pointerDown(viewport.windowToStage({double(e.button.x), double(e.button.y)}),
                                  false);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                measure();
                input.pointerUp(viewport.windowToStage({double(e.button.x), double(e.button.y)}),
                                false);
            }
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) {
                measure();
                input.pointerMove(viewport.windowToStage({double(e.motion.x), double(e.motion.y)}),
                                  false);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            measure();
            const Point p = viewport.touchToStage(e.tfinger.x, e.tfinger.y);
            const auto id = static_cast<std::int64_t>(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                input.pointerDown(p, true, id);
            } else if (e.type == SDL_FINGERMOTION) {
                input.pointerMove(p, true, id);
            } else {
                input.pointerUp(p, true, id);
            }
            break;
        }
        case SDL_TEXTINPUT:
            for (char32_t c : decodeUtf8(e.text.text)) {
                input.keyDown(static_cast<std::uint32_t>(c));
            }
            break;
        case SDL_KEYDOWN:
            // The key by name; the character it types follows as text input.
            if (auto press = keyPressFromSdl(e.key.keysym.sym, e.key.keysym.mod)) {
                input.keyPress(*press);
            }
            break;
        default:
            break;
    }
}

void StageWindow::Impl::render(Runtime* rt) {
    measure();
    shownRuntime = rt;
    shownGeneration = displayGeneration();
    const bool whole = dirty;  // exposed, resized or lost: the window needs all of it again
    dirty = false;
    if (rt == nullptr || displayRenderer == nullptr || viewport.empty()) {
        presenter->putBlank();
        return;
    }
    if (!frameRenderer || frameRendererFor != displayRenderer) {
        frameRenderer = std::make_unique<FrameRenderer>(*displayRenderer);
        frameRendererFor = displayRenderer;
    }
    const std::vector<Rect>& changed = frameRenderer->draw(
        rt->stage(), viewport.width, viewport.height, viewport.scaleX, viewport.scaleY);
    presenter->put(frameRenderer->canvas(), viewport, changed, whole);
}

void StageWindow::Impl::presentLoading(double fraction) {
    measure();
    dirty = true;  // the stage replaces it at the first step
    if (viewport.empty()) {
        presenter->putBlank();
    } else {
        if (canvas.width() != viewport.width || canvas.height() != viewport.height) {
            canvas.resize(viewport.width, viewport.height);
        }
        drawLoadingPicture(canvas, viewport.scaleX, viewport.scaleY, fraction);
        presenter->put(canvas, viewport, {}, true);
    }
    presenter->show();
    ++frames;
}

LoadProgressListener StageWindow::Impl::loadingReporter() {
    using Steady = std::chrono::steady_clock;
    return [this, pacer = LoadingPacer(), start = Steady::now()](double fraction) mutable {
        if (stepped) {
            return;  // the stage is showing: later loads are the app's own business
        }
        // Keeps the window answering its window manager while the load holds the thread; the
        // events stay queued for the first step.
        SDL_PumpEvents();
        const auto since =
            std::chrono::duration_cast<std::chrono::microseconds>(Steady::now() - start);
        if (pacer.due(since.count(), fraction)) {
            presentLoading(fraction);
        }
    };
}

StageWindow::StageWindow(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}

StageWindow::~StageWindow() = default;

std::unique_ptr<StageWindow> StageWindow::open(const StageWindowSettings& settings,
                                               std::string& error) {
    auto impl = std::make_unique<Impl>();
#if defined(__linux__) && !defined(__ANDROID__)
    // No X server, no Wayland compositor and no session folder: nothing to show a window on.
    // Said here because SDL's Wayland probe would first print a warning of its own.
    auto unset = [](const char* name) {
        const char* v = std::getenv(name);
        return v == nullptr || *v == 0;
    };
    if (unset("DISPLAY") && unset("WAYLAND_DISPLAY") && unset("XDG_RUNTIME_DIR") &&
        unset("SDL_VIDEODRIVER")) {
        error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return nullptr;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = sdlError("no display to open a window on");
        return nullptr;
    }
    impl->videoStarted = true;
    // With no screen at all SDL falls back to drivers that draw nowhere; those count as a
    // display only when asked for by name (the tests do).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    if ((driver == "offscreen" || driver == "dummy") && (asked == nullptr || *asked == 0)) {
        error = "no display to open a window on (SDL found only its " + driver + " driver)";
        return nullptr;
    }
    impl->placement = std::make_unique<WindowPlacementKeeper>(settings.placementFile);
    const auto opening = impl->placement->opening(settings.width, settings.height,
                                                  Runtime::kStageWidth, Runtime::kStageHeight);
    const WindowGeometry& g = opening.geometry;
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    // Made full screen from the start, so it is shown once; it leaves full screen to g's size.
    flags |= g.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
    impl->window = SDL_CreateWindow(
        settings.title.c_str(), opening.placed ? g.x : int(SDL_WINDOWPOS_CENTERED),
        opening.placed ? g.y : int(SDL_WINDOWPOS_CENTERED), g.width, g.height, flags);
    if (impl->window == nullptr) {
        error = sdlError("no display to open a window on");
        return nullptr;
    }
    SDL_SetWindowMinimumSize(impl->window, kMinimumWindowWidth, kMinimumWindowHeight);
    impl->placement->opened(impl->window, opening);
    using Kind = WindowPresenter::Kind;
    const bool platformDefault = !settings.softwareRenderer && !settings.gpuRenderer;
    bool throughRenderer = !platformDefault;
    impl->presenter =
        platformDefault
            ? openDefaultPresenter(impl->window, error)
            : WindowPresenter::open(
                  impl->window,
                  settings.softwareRenderer ? Kind::SoftwareRenderer : Kind::AnyRenderer, error);
    if (!impl->presenter && platformDefault) {
        logLine("window: " + error + "; drawing through SDL's software renderer");
        impl->presenter = WindowPresenter::open(impl->window, Kind::SoftwareRenderer, error);
        throughRenderer = true;
    }
    if (!impl->presenter) {
        return nullptr;
    }
    // The learner reads without touching the screen for long stretches.
    SDL_DisableScreenSaver();
    logRoutine("window: presenting through the " + impl->presenter->name() +
               (throughRenderer ? " renderer" : ""));
    impl->measure();
    setLoadProgressListener(impl->loadingReporter());
    return std::unique_ptr<StageWindow>(new StageWindow(std::move(impl)));
}

void StageWindow::onFirstFrame(std::function<void()> callback) {
    impl_->firstFrame = callback ? std::move(callback) : [] {};
}

void StageWindow::show(RuntimeSource runtime, DisplayRenderer& renderer) {
    impl_->runtime = std::move(runtime);
    impl_->displayRenderer = &renderer;
    impl_->dirty = true;
}

bool StageWindow::step() {
    Impl& m = *impl_;
    m.stepped = true;
    auto current = [&m]() -> Runtime* { return m.runtime ? m.runtime() : nullptr; };
    // The app asks to end (its close button) from inside an event or a task; the loop stops
    // right after that one.
    auto exitAsked = [](Runtime* rt) { return rt != nullptr && rt->native().exitRequested(); };
    SDL_Event e;
    while (!m.quit && SDL_PollEvent(&e)) {
        Runtime* rt = current();
        m.handle(e, rt);
        m.quit = m.quit || exitAsked(rt);
    }
    if (m.quit) {
        return false;
    }
    if (Runtime* rt = current()) {
        rt->native().setKeepAwakeHandler(
            [](bool on) { on ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); });
        rt->runDue();
        m.quit = exitAsked(current());  // a task may also have restarted the app
    }
    if (m.quit) {
        return false;
    }
    Runtime* rt = current();
    if (m.needsRedraw(rt)) {
        m.render(rt);
        m.presenter->show();
        ++m.frames;
        if (rt != nullptr && m.firstFrame) {
            // Start-up timing (bench_start) reads this line.
            logRoutine("window: first frame presented");
            std::exchange(m.firstFrame, nullptr)();
        }
    }
    return true;
}

void StageWindow::waitForWork() {
    Impl& m = *impl_;
    int waitMs = kLongestWaitMs;
    if (Runtime* rt = m.runtime ? m.runtime() : nullptr) {
        const Micros due = rt->scheduler().nextDue();
        if (due >= 0) {
            const Micros left = due - rt->clock().now();
            waitMs = static_cast<int>(std::clamp<Micros>((left + 999) / 1000, 0, kLongestWaitMs));
        }
    }
    if (waitMs > 0 && !m.quit) {
        SDL_WaitEventTimeout(nullptr, waitMs);
    }
}

void StageWindow::toggleFullScreen() {
    impl_->placement->toggleFullScreen(impl_->window);
}

bool StageWindow::fullScreen() const {
    return WindowPlacementKeeper::fullScreen(impl_->window);
}

StageViewport StageWindow::viewport() const {
    impl_->measure();
    return impl_->viewport;
}

std::uint64_t StageWindow::framesDrawn() const {
    return impl_->frames;
}

std::string StageWindow::rendererName() const {
    return impl_->presenter->name();
}

BitmapData StageWindow::captureFrame() {
    Impl& m = *impl_;
    m.render(m.runtime ? m.runtime() : nullptr);
    BitmapData out = m.presenter->readBack();
    m.presenter->show();
    ++m.frames;
    return out;
}

int runStageWindow(StageWindow& window) {
    while (window.step()) {
        window.waitForWork();
    }
    return 0;
}

}  // namespace engine
