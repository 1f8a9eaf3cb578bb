/*
 * Turns straight RGBA bytes into premultiplied pixels in one pass, noting on the way whether every
 * alpha is 255.
 */
#include "engine/render/CanvasImage.h"

#include "engine/render/PixelOps.h"

namespace engine {

CanvasImage::CanvasImage(const BitmapData& bitmap) {
    // A buffer too short for its stated size leaves the image empty, so the loop below cannot read
    // past its end.
    if (bitmap.empty() ||
        bitmap.rgba.size() < static_cast<std::size_t>(bitmap.width) * bitmap.height * 4) {
        return;
    }
    width_ = bitmap.width;
    height_ = bitmap.height;
    pixels_.resize(static_cast<std::size_t>(width_) * height_);
    const std::uint8_t* s = bitmap.rgba.data();
    opaque_ = true;
    for (std::uint32_t& p : pixels_) {
        const std::uint32_t a = s[3];
        opaque_ = opaque_ && a == 255;
        // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100.
        p = (s[0] * a + 127) / 255 | ((s[1] * a + 127) / 255) << 8 |
            ((s[2] * a + 127) / 255) << 16 | a << 24;
        s += 4;
    }
}

}  // namespace engine
