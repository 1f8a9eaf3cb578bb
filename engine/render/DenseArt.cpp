/*
 * Picks a bitmap's own pixels or its @2x version by drawn size, looking up each source path at
 * most once per DenseArt because even a failed result stays in kept_.
 */
#include "engine/render/DenseArt.h"

#include <cmath>

#include "engine/ui/ImageLoader.h"

namespace engine {

std::string DenseArt::densePath(const std::string& source) {
    constexpr std::string_view kPng = ".png", kDense = "@2x.png";
    if (source.size() <= kPng.size() || !source.ends_with(kPng) || source.ends_with(kDense)) {
        return {};
    }
    return source.substr(0, source.size() - kPng.size()) + std::string(kDense);
}

std::shared_ptr<const BitmapData> DenseArt::pixelsFor(const Bitmap& bitmap,
                                                      const Transform& toDevice) {
    const std::shared_ptr<const BitmapData>& own = bitmap.data();
    if (!own || own->empty() || bitmap.source().empty()) {
        return own;
    }
    const Rect drawn = toDevice.apply(bitmap.localBounds());
    // One stretched axis is enough: a 100x50 picture drawn at 150x50 counts, at exactly 100x50 it
    // does not.
    const bool magnified = drawn.width > own->width || drawn.height > own->height;
    if (!magnified) {
        return own;
    }
    // The null entry goes in before decoding, so a failure leaves it there and later calls skip
    // the decoder.
    auto [it, fresh] = kept_.try_emplace(bitmap.source());
    if (fresh) {
        const std::string dense = densePath(bitmap.source());
        if (!dense.empty() && ImageLoader::decoder()) {
            ImageLoader::Decoded decoded = ImageLoader::decoder()(dense);
            if (decoded.pixels && !decoded.pixels->empty()) {
                it->second = std::move(decoded.pixels);
            }
        }
    }
    return it->second ? it->second : own;
}

}  // namespace engine
