// The picture in the browser: the kept stage picture copied into a 2D context of the page's
// canvas, whose size SDL keeps at the page's CSS size times the device's pixel ratio. Only the
// rectangles that changed are copied, with putImageData straight from the wasm heap, so a
// speaking letter costs its own few pixels a frame rather than a whole-stage upload through
// WebGL, which a phone without a fast GPU path (or chromium on the CPU) cannot keep up with.
// No SDL renderer is made: SDL's canvas then has no WebGL context, and the 2D one is free.

#include <emscripten.h>

#include "engine/core/Log.h"
#include "engine/platform/DefaultPresenter.h"

// clang-format off
EM_JS(int, lumivara_canvas_open, (), {
    var canvas = Module['canvas'];
    var context = canvas && canvas.getContext('2d', {alpha : false});
    Module['lumivaraCanvas2d'] = context || null;
    return context ? 1 : 0;
});

EM_JS(void, lumivara_canvas_size, (int* width, int* height), {
    var canvas = Module['canvas'];
    HEAP32[width >> 2] = canvas.width;
    HEAP32[height >> 2] = canvas.height;
});

EM_JS(void, lumivara_canvas_fill_black, (), {
    var context = Module['lumivaraCanvas2d'];
    var canvas = Module['canvas'];
    context.fillStyle = '#000';
    context.fillRect(0, 0, canvas.width, canvas.height);
});

// The view on the heap is made again only when the picture moves, changes size or the heap
// grows (which detaches the old buffer); ImageData wraps it without a copy.
EM_JS(void, lumivara_canvas_put, (const void* pixels, int width, int height, int atX, int atY,
                                  int x, int y, int w, int h), {
    var image = Module['lumivaraStageImage'];
    if (!image || image.data.buffer !== HEAPU8.buffer || Module['lumivaraStagePixels'] !== pixels ||
        image.width !== width || image.height !== height) {
        image = new ImageData(new Uint8ClampedArray(HEAPU8.buffer, pixels, width * height * 4),
                              width, height);
        Module['lumivaraStageImage'] = image;
        Module['lumivaraStagePixels'] = pixels;
    }
    Module['lumivaraCanvas2d'].putImageData(image, atX, atY, x, y, w, h);
});

EM_JS(void, lumivara_canvas_read, (void* out, int width, int height), {
    var pixels = Module['lumivaraCanvas2d'].getImageData(0, 0, width, height).data;
    HEAPU8.set(pixels, out);
});
// clang-format on

namespace engine {

namespace {

class CanvasPresenter final : public WindowPresenter {
  public:
    std::string name() const override { return "2D canvas"; }

    void outputSize(int& width, int& height) override { lumivara_canvas_size(&width, &height); }

    void put(const Canvas& canvas, const StageViewport& v, const std::vector<Rect>& changed,
             bool whole) override {
        int ow = 0, oh = 0;
        outputSize(ow, oh);
        // Setting a canvas's size clears it (SDL does on a resize): all of it is put up again.
        whole = whole || ow != shownW_ || oh != shownH_;
        shownW_ = ow;
        shownH_ = oh;
        if (whole) {
            lumivara_canvas_fill_black();
        }
        forEachPut(canvas, v, changed, whole, [&](int x, int y, int w, int h) {
            lumivara_canvas_put(canvas.pixels(), canvas.width(), canvas.height(), v.x, v.y, x, y, w,
                                h);
        });
    }

    void putBlank() override {
        lumivara_canvas_fill_black();
        shownW_ = shownH_ = 0;  // the next picture is put up whole
    }

    // The browser shows what the context holds when the frame ends.
    void show() override {}

    BitmapData readBack() override {
        BitmapData out;
        outputSize(out.width, out.height);
        out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
        if (!out.rgba.empty()) {
            lumivara_canvas_read(out.rgba.data(), out.width, out.height);
        }
        return out;
    }

  private:
    int shownW_ = 0, shownH_ = 0;  // the canvas's size when last put up
};

}  // namespace

std::unique_ptr<WindowPresenter> openDefaultPresenter(SDL_Window*, std::string& error) {
    if (lumivara_canvas_open() == 0) {
        error = "the page's canvas has no 2D context";
        return nullptr;
    }
    return std::make_unique<CanvasPresenter>();
}

}  // namespace engine
