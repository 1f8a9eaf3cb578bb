#include "engine/platform/WindowPresenter.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

namespace {

std::string sdlError(const char* what) {
    return std::string(what) + ": " + SDL_GetError();
}

/// Copies rows of canvas pixels (bytes R, G, B, A) into a surface of another pixel format. The
/// usual formats of a window surface, 32-bit words with red in bits 16 to 23 (bytes B, G, R, X),
/// take a plain swap of two bytes, which the compiler does many pixels at a time; SDL converts
/// any other.
void convertRows(int w, int h, const std::uint8_t* src, int srcPitch, Uint32 format,
                 std::uint8_t* dst, int dstPitch) {
    if (format != SDL_PIXELFORMAT_XRGB8888 && format != SDL_PIXELFORMAT_ARGB8888) {
        SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_RGBA32, src, srcPitch, format, dst, dstPitch);
        return;
    }
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(src + std::ptrdiff_t(y) * srcPitch);
        auto* out = reinterpret_cast<std::uint32_t*>(dst + std::ptrdiff_t(y) * dstPitch);
        for (int x = 0; x < w; ++x) {
            const std::uint32_t p = in[x];  // 0xAABBGGRR on a little-endian machine
            out[x] = (p & 0xff00ff00u) | ((p >> 16) & 0xffu) | ((p & 0xffu) << 16);
        }
    }
}

/// The window's own surface, written on the CPU and shown with SDL_UpdateWindowSurfaceRects.
class SurfacePresenter final : public WindowPresenter {
  public:
    explicit SurfacePresenter(SDL_Window* window) : window_(window) {}

    std::string name() const override { return "window surface"; }

    void outputSize(int& width, int& height) override {
        // The surface is the drawable; it is made again after a resize, so ask for it each time.
        if (SDL_Surface* s = SDL_GetWindowSurface(window_)) {
            width = s->w;
            height = s->h;
        } else {
            SDL_GetWindowSize(window_, &width, &height);
        }
    }

    void put(const Canvas& canvas, const StageViewport& v, const std::vector<Rect>& changed,
             bool whole) override {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (surface == nullptr) {
            logLine("window: " + sdlError("no surface to show the picture on"));
            return;
        }
        const bool resized = surface != shownOn_ || surface->w != shownW_ || surface->h != shownH_;
        whole = whole || resized;
        wholeShow_ = wholeShow_ || whole;
        if (whole) {
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        }
        const SDL_Rect stage{v.x, v.y, v.width, v.height};
        auto copy = [&](int x, int y, int w, int h) {
            // Only what lies on the surface: the viewport never passes its edge, but a surface
            // made smaller meanwhile might.
            SDL_Rect r{stage.x + x, stage.y + y, w, h}, on;
            const SDL_Rect bounds{0, 0, surface->w, surface->h};
            if (!SDL_IntersectRect(&r, &bounds, &on)) {
                return;
            }
            const int cx = on.x - stage.x, cy = on.y - stage.y;
            const auto* src = reinterpret_cast<const std::uint8_t*>(canvas.pixels()) +
                              (static_cast<std::size_t>(cy) * canvas.width() + cx) * 4;
            auto* dst = static_cast<std::uint8_t*>(surface->pixels) +
                        static_cast<std::size_t>(on.y) * surface->pitch +
                        static_cast<std::size_t>(on.x) * surface->format->BytesPerPixel;
            convertRows(on.w, on.h, src, canvas.width() * 4, surface->format->format, dst,
                        surface->pitch);
            rects_.push_back(on);
        };
        const bool locked = SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) == 0;
        forEachPut(canvas, v, changed, whole, copy);
        if (locked) {
            SDL_UnlockSurface(surface);
        }
        shownOn_ = surface;
        shownW_ = surface->w;
        shownH_ = surface->h;
    }

    void putBlank() override {
        if (SDL_Surface* surface = SDL_GetWindowSurface(window_)) {
            SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
            wholeShow_ = true;
            shownOn_ = nullptr;  // the next picture is put up whole
        }
    }

    void show() override {
        const int result =
            wholeShow_
                ? SDL_UpdateWindowSurface(window_)
                : (rects_.empty() ? 0
                                  : SDL_UpdateWindowSurfaceRects(window_, rects_.data(),
                                                                 static_cast<int>(rects_.size())));
        if (result != 0) {
            logLine("window: " + sdlError("cannot show the picture"));
        }
        rects_.clear();
        wholeShow_ = false;
    }

    BitmapData readBack() override {
        BitmapData out;
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (surface == nullptr) {
            return out;
        }
        out.width = surface->w;
        out.height = surface->h;
        out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
        if (SDL_ConvertPixels(out.width, out.height, surface->format->format, surface->pixels,
                              surface->pitch, SDL_PIXELFORMAT_RGBA32, out.rgba.data(),
                              out.width * 4) != 0) {
            logLine("window: " + sdlError("cannot read the picture back"));
            return {};
        }
        return out;
    }

  private:
    SDL_Window* window_;
    const SDL_Surface* shownOn_ = nullptr;  // the surface last presented to, and its size
    int shownW_ = 0, shownH_ = 0;
    std::vector<SDL_Rect> rects_;  // put up since the last show()
    bool wholeShow_ = false;
};

/// An SDL renderer: the picture uploaded as one streaming texture, copied to the viewport.
class RendererPresenter final : public WindowPresenter {
  public:
    RendererPresenter(SDL_Window* window, SDL_Renderer* renderer)
        : window_(window), renderer_(renderer) {}
    ~RendererPresenter() override {
        if (texture_ != nullptr) {
            SDL_DestroyTexture(texture_);
        }
        SDL_DestroyRenderer(renderer_);
    }

    std::string name() const override {
        SDL_RendererInfo info;
        return SDL_GetRendererInfo(renderer_, &info) == 0 ? info.name : "";
    }

    void outputSize(int& width, int& height) override {
        if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) {
            SDL_GetWindowSize(window_, &width, &height);
        }
    }

    void put(const Canvas& canvas, const StageViewport& v, const std::vector<Rect>& changed,
             bool whole) override {
        // A renderer's back buffer holds nothing from the last frame: all of it is drawn.
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        if (!v.empty() && canvas.width() == v.width && canvas.height() == v.height &&
            upload(canvas, v, changed, whole)) {
            const SDL_Rect dest{v.x, v.y, v.width, v.height};
            SDL_RenderCopy(renderer_, texture_, nullptr, &dest);
        }
    }

    void putBlank() override {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
    }

    void show() override { SDL_RenderPresent(renderer_); }

    BitmapData readBack() override {
        BitmapData out;
        outputSize(out.width, out.height);
        out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
        if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(),
                                 out.width * 4) != 0) {
            logLine("window: " + sdlError("cannot read the picture back"));
            out = {};
        }
        return out;
    }

    void lost() override {
        if (texture_ != nullptr) {
            SDL_DestroyTexture(texture_);
            texture_ = nullptr;
        }
    }

  private:
    bool upload(const Canvas& canvas, const StageViewport& v, const std::vector<Rect>& changed,
                bool whole) {
        if (texture_ == nullptr || textureW_ != canvas.width() || textureH_ != canvas.height()) {
            lost();
            // Canvas pixels are bytes R, G, B, A in memory; the picture is opaque, so its
            // premultiplied pixels are its plain ones and no blending is needed.
            texture_ =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                  canvas.width(), canvas.height());
            if (texture_ == nullptr) {
                logLine("window: " + sdlError("cannot make the picture's texture"));
                return false;
            }
            SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
            textureW_ = canvas.width();
            textureH_ = canvas.height();
            whole = true;
        }
        bool ok = true;
        forEachPut(canvas, v, changed, whole, [&](int x, int y, int w, int h) {
            const SDL_Rect r{x, y, w, h};
            const auto* src = reinterpret_cast<const std::uint8_t*>(canvas.pixels()) +
                              (static_cast<std::size_t>(y) * canvas.width() + x) * 4;
            ok = SDL_UpdateTexture(texture_, &r, src, canvas.width() * 4) == 0 && ok;
        });
        if (!ok) {
            logLine("window: " + sdlError("cannot upload the picture"));
        }
        return ok;
    }

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int textureW_ = 0, textureH_ = 0;
};

}  // namespace

std::unique_ptr<WindowPresenter> WindowPresenter::open(SDL_Window* window, Kind kind,
                                                       std::string& error) {
    if (kind == Kind::WindowSurface) {
        // SDL would otherwise show a window surface through a GL texture where it can, which
        // loads the GL stack this path exists to avoid.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        if (SDL_GetWindowSurface(window) == nullptr) {
            error = sdlError("the window has no surface");
            return nullptr;
        }
        return std::make_unique<SurfacePresenter>(window);
    }
    SDL_Renderer* renderer = nullptr;
    if (kind == Kind::AnyRenderer) {
        renderer = SDL_CreateRenderer(window, -1, 0);
    }
    if (renderer == nullptr) {
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (renderer == nullptr) {
        error = sdlError("the window has no renderer");
        return nullptr;
    }
    return std::make_unique<RendererPresenter>(window, renderer);
}

}  // namespace engine
