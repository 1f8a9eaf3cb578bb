#include "engine/platform/StageWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"
#include "engine/display/CharRestriction.h"
#include "engine/platform/SdlKeyNames.h"
#include "engine/render/StagePicture.h"

namespace engine {

namespace {

// The longest sleep between turns when nothing is queued: work posted from another thread
// enters the queue only at a turn.
constexpr int kLongestWaitMs = 250;
// Share of the screen's usable height a window opened at its own choice of size takes.
constexpr double kScreenShare = 0.9;

std::string sdlError(const char* what) {
    return std::string(what) + ": " + SDL_GetError();
}

/// The tallest window of the stage's shape that fits the usable screen, never larger than the
/// stage itself.
void pickWindowSize(int& width, int& height) {
    SDL_Rect usable{0, 0, 0, 0};
    double h = Runtime::kStageHeight;
    if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
        h = std::min(h, usable.h * kScreenShare);
        h = std::min(h, usable.w * kScreenShare * Runtime::kStageHeight / Runtime::kStageWidth);
    }
    height = std::max(100, static_cast<int>(h));
    width = std::max(
        56, static_cast<int>(std::lround(height * Runtime::kStageWidth / Runtime::kStageHeight)));
}

}  // namespace

struct StageWindow::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    bool videoStarted = false;

    RuntimeSource runtime;
    DisplayRenderer* displayRenderer = nullptr;
    Canvas canvas{0, 0};
    StageViewport viewport;

    const Runtime* shownRuntime = nullptr;
    std::uint64_t shownGeneration = 0;
    bool dirty = true;
    bool quit = false;
    std::uint64_t frames = 0;
    // Called once, right after the stage's first picture is presented.
    std::function<void()> firstFrame = [] {};

    ~Impl() {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
        if (renderer != nullptr) {
            SDL_DestroyRenderer(renderer);
        }
        if (window != nullptr) {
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
        if (SDL_GetRendererOutputSize(renderer, &ow, &oh) != 0) {
            ow = ww;
            oh = wh;
        }
        viewport = fitStage(ww, wh, ow, oh, Runtime::kStageWidth, Runtime::kStageHeight);
    }

    void handle(const SDL_Event& e, Runtime* rt);
    void handleWindowEvent(const SDL_WindowEvent& e);
    bool needsRedraw(const Runtime* rt) const {
        return dirty || rt != shownRuntime ||
               (rt != nullptr && displayGeneration() != shownGeneration);
    }
    /// Draws the picture into the renderer's back buffer (not yet presented).
    void render(Runtime* rt);
    bool uploadCanvas();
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
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The texture's contents (or the texture itself) are gone; make it again.
            if (texture != nullptr) {
                SDL_DestroyTexture(texture);
                texture = nullptr;
            }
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

bool StageWindow::Impl::uploadCanvas() {
    if (texture == nullptr || textureWidth != canvas.width() || textureHeight != canvas.height()) {
        if (texture != nullptr) {
            SDL_DestroyTexture(texture);
        }
        // Canvas pixels are bytes R, G, B, A in memory. The picture is opaque (it starts white),
        // so its premultiplied pixels are its plain ones and no blending is needed.
        texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                    canvas.width(), canvas.height());
        if (texture == nullptr) {
            logLine("window: " + sdlError("cannot make the picture's texture"));
            return false;
        }
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
        textureWidth = canvas.width();
        textureHeight = canvas.height();
    }
    if (SDL_UpdateTexture(texture, nullptr, canvas.pixels(), canvas.width() * 4) != 0) {
        logLine("window: " + sdlError("cannot upload the picture"));
        return false;
    }
    return true;
}

void StageWindow::Impl::render(Runtime* rt) {
    measure();
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    shownRuntime = rt;
    shownGeneration = displayGeneration();
    dirty = false;
    if (rt == nullptr || displayRenderer == nullptr || viewport.empty()) {
        return;
    }
    if (canvas.width() != viewport.width || canvas.height() != viewport.height) {
        canvas.resize(viewport.width, viewport.height);
    }
    drawStagePicture(*displayRenderer, rt->stage(), canvas, viewport.scaleX, viewport.scaleY);
    if (!uploadCanvas()) {
        return;
    }
    const SDL_Rect dest{viewport.x, viewport.y, viewport.width, viewport.height};
    SDL_RenderCopy(renderer, texture, nullptr, &dest);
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
    int w = settings.width, h = settings.height;
    if (w <= 0 || h <= 0) {
        pickWindowSize(w, h);
    }
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    impl->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                    SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (impl->window == nullptr) {
        error = sdlError("no display to open a window on");
        return nullptr;
    }
    SDL_SetWindowMinimumSize(impl->window, 75, 133);
    if (!settings.softwareRenderer) {
        impl->renderer = SDL_CreateRenderer(impl->window, -1, 0);
    }
    if (impl->renderer == nullptr) {
        impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (impl->renderer == nullptr) {
        error = sdlError("the window has no renderer");
        return nullptr;
    }
    // The learner reads without touching the screen for long stretches.
    SDL_DisableScreenSaver();
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(impl->renderer, &info) == 0) {
        logLine(std::string("window: drawing through SDL's ") + info.name + " renderer");
    }
    impl->measure();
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
        SDL_RenderPresent(m.renderer);
        ++m.frames;
        if (rt != nullptr && m.firstFrame) {
            // Start-up timing (bench_start) reads this line.
            logLine("window: first frame presented");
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

StageViewport StageWindow::viewport() const {
    impl_->measure();
    return impl_->viewport;
}

std::uint64_t StageWindow::framesDrawn() const {
    return impl_->frames;
}

std::string StageWindow::rendererName() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(impl_->renderer, &info) == 0 ? info.name : "";
}

BitmapData StageWindow::captureFrame() {
    Impl& m = *impl_;
    m.render(m.runtime ? m.runtime() : nullptr);
    BitmapData out;
    out.width = m.viewport.outputWidth;
    out.height = m.viewport.outputHeight;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    if (SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(),
                             out.width * 4) != 0) {
        logLine("window: " + sdlError("cannot read the picture back"));
        out = {};
    }
    SDL_RenderPresent(m.renderer);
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
