#pragma once
// A picture prepared for drawing: premultiplied RGBA, so that bilinear smoothing does not bleed
// the colour of transparent pixels into their neighbours. Made once per loaded bitmap and kept.

#include <cstdint>
#include <vector>

#include "engine/display/BitmapData.h"

namespace engine {

class CanvasImage {
  public:
    CanvasImage() = default;
    /// Premultiplies straight RGBA pixels.
    explicit CanvasImage(const BitmapData& bitmap);

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    /// One premultiplied pixel per element, bytes R, G, B, A in memory order.
    const std::uint32_t* pixels() const { return pixels_.data(); }
    /// Every pixel fully opaque, so that the picture hides whatever lies under it.
    bool opaque() const { return opaque_; }

  private:
    bool opaque_ = false;
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
};

}  // namespace engine
