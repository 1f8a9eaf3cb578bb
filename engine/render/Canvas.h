#pragma once
// A software RGBA8 drawing surface. The same canvas makes the headless snapshot and the window's
// picture (the window only uploads it), so both show exactly the same pixels.
//
// Pixels are premultiplied internally. Drawing goes through a scale-and-offset transform (the
// display tree never rotates), is limited to a clip rectangle in device pixels, and is faded by
// a global alpha. Shape edges are anti-aliased: each pixel row is sampled on sixteen sub-rows,
// each giving an exact horizontal span, so coverage is exact across and close to exact down.

#include <cstdint>
#include <vector>

#include "engine/display/BitmapData.h"
#include "engine/display/Geometry.h"
#include "engine/display/Shape.h"
#include "engine/render/CanvasImage.h"

namespace engine {

class Canvas {
  public:
    /// What save() keeps and restore() brings back.
    struct State {
        Transform transform;
        Rect clip;  // device pixels, always inside the canvas
        double alpha = 1;
    };

    Canvas(int width, int height);
    Canvas(const Canvas& other);
    Canvas& operator=(const Canvas& other);
    Canvas(Canvas&&) noexcept = default;
    Canvas& operator=(Canvas&&) noexcept = default;

    /// A canvas drawing into `target`'s pixels with state and working buffers of its own, so
    /// that several threads can draw into separate parts of one picture. It must not outlive
    /// the target's pixels, and is not resized.
    static Canvas viewOf(Canvas& target);

    int width() const { return width_; }
    int height() const { return height_; }
    /// Changes the size; the pixels become transparent and the state is reset.
    void resize(int width, int height);

    /// Premultiplied pixels, row after row, bytes R, G, B, A in memory order.
    const std::uint32_t* pixels() const { return data_; }

    const State& state() const { return state_; }
    void setState(const State& s);
    /// Pushes / pops the transform, clip and alpha.
    void save();
    void restore();

    const Transform& transform() const { return state_.transform; }
    void setTransform(const Transform& t) { state_.transform = t; }
    /// Applies `local` inside the current transform, as a child's transform inside its parent's.
    void concat(const Transform& local) { state_.transform = state_.transform.after(local); }

    /// Narrows the clip to a rectangle given in device pixels (rounded outwards to whole pixels).
    void clipDevice(const Rect& deviceRect);
    /// What clipDevice() makes of `clip` in a canvas of this size.
    static Rect narrowClip(const Rect& clip, const Rect& deviceRect, int width, int height);
    /// Narrows the clip to a rectangle in the current local coordinates.
    void clipLocal(const Rect& localRect) { clipDevice(state_.transform.apply(localRect)); }
    /// Removes any clip.
    void resetClip();

    double alpha() const { return state_.alpha; }
    void setAlpha(double a);
    void multiplyAlpha(double a) { setAlpha(state_.alpha * a); }

    /// Sets every pixel (ignores transform, clip and alpha).
    void clear(Rgba color);
    /// Sets the pixels of the clip (ignores transform and alpha).
    void clearClip(Rgba color);

    /// Filled and stroked primitives in local coordinates. A stroke is centred on the outline.
    /// A gradient paint spans the rectangle along its angle (90 degrees: top to bottom).
    void fillRect(const Rect& r, const Paint& paint);
    void strokeRect(const Rect& r, double lineWidth, Rgba color);
    void fillRoundRect(const Rect& r, double radius, const Paint& paint);
    void strokeRoundRect(const Rect& r, double radius, double lineWidth, Rgba color);
    void fillEllipse(const Rect& r, const Paint& paint);
    void strokeEllipse(const Rect& r, double lineWidth, Rgba color);

    /// A shape's commands in order: each fill, then its stroke where it has one.
    void drawCommands(const std::vector<ShapeCommand>& commands);

    /// Draws an image stretched over `dest` (local coordinates), bilinear when smoothing is on,
    /// nearest pixel otherwise.
    void drawImage(const CanvasImage& image, const Rect& dest, bool smoothing);

    /// Blends an 8-bit coverage mask (a rasterised glyph) in one colour, its top-left corner at
    /// device pixel (x, y). The transform is not applied: glyphs are rasterised at device size.
    void drawCoverage(const std::uint8_t* mask, int maskWidth, int maskHeight, int pitch, int x,
                      int y, Rgba color);

    /// The straight (not premultiplied) colour at a pixel, 0 outside the canvas.
    Rgba pixelAt(int x, int y) const;
    /// The whole picture as straight RGBA.
    BitmapData toBitmapData() const;

  private:
    struct Source;
    struct Span {
        double left;
        double right;
    };
    /// Up to two spans of a shape on one horizontal line (a stroke has two).
    using SpanFn = int (*)(const void* shape, double y, Span out[2]);

    Source makeSource(const Rect& localBox, const Paint& paint) const;
    void fillDeviceRect(double x0, double y0, double x1, double y1, const Source& src);
    void fillSpans(double top, double bottom, SpanFn spans, const void* shape, const Source& src);
    void blendRow(int y, int x0, int x1, const float* coverage, float constant, const Source& src);
    void roundRect(const Rect& r, double rx, double ry, const Paint& paint);
    void strokeRound(const Rect& r, double rx, double ry, double lineWidth, Rgba color);

    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;  // empty in a view
    std::uint32_t* data_ = nullptr;      // the pixels drawn into: pixels_'s, or a target's
    std::vector<float> coverage_;
    std::vector<std::int32_t> imageColumns_;  // per drawn column: source x, next x, weight
    std::vector<std::uint64_t> imageRow_;     // two source rows blended, for smoothing
    State state_;
    std::vector<State> saved_;
};

}  // namespace engine
