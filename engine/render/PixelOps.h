#pragma once
// Arithmetic on premultiplied RGBA pixels held in one 32-bit word (bytes R, G, B, A in memory,
// so alpha is the top byte on the little-endian machines the engine runs on). Two channels are
// scaled at once with the 0x00ff00ff mask trick; this is the inner loop of all drawing.

#include <bit>
#include <cstdint>

#include "engine/display/Shape.h"

namespace engine::pixel {

static_assert(std::endian::native == std::endian::little, "pixel layout assumes little endian");

/// Scales all four channels by f / 256, f in 0..256.
inline std::uint32_t scale(std::uint32_t c, std::uint32_t f) {
    const std::uint32_t rb = ((c & 0x00ff00ffu) * f >> 8) & 0x00ff00ffu;
    const std::uint32_t ag = (((c >> 8) & 0x00ff00ffu) * f) & 0xff00ff00u;
    return rb | ag;
}

/// Maps 0..255 onto 0..256 so that 255 means "all of it".
inline std::uint32_t widen(std::uint32_t a) {
    return a + (a >> 7);
}

/// Source over destination, both premultiplied.
inline std::uint32_t over(std::uint32_t dst, std::uint32_t src) {
    return src + scale(dst, widen(255 - (src >> 24)));
}

/// A straight 0xRRGGBBAA colour with an extra opacity (0..1) as a premultiplied pixel.
inline std::uint32_t premultiply(Rgba c, double opacity) {
    double a = static_cast<double>(c & 0xff) * opacity;
    a = a < 0 ? 0 : (a > 255 ? 255 : a);
    const auto ai = static_cast<std::uint32_t>(a + 0.5);
    const std::uint32_t r = ((c >> 24) & 0xff) * ai / 255;
    const std::uint32_t g = ((c >> 16) & 0xff) * ai / 255;
    const std::uint32_t b = ((c >> 8) & 0xff) * ai / 255;
    return r | (g << 8) | (b << 16) | (ai << 24);
}

/// A premultiplied pixel back to straight 0xRRGGBBAA.
inline Rgba unpremultiply(std::uint32_t p) {
    const std::uint32_t a = p >> 24;
    if (a == 0) {
        return 0;
    }
    auto ch = [&](int shift) {
        const std::uint32_t v = (p >> shift) & 0xff;
        const std::uint32_t s = (v * 255 + a / 2) / a;
        return s > 255 ? 255u : s;
    };
    return (ch(0) << 24) | (ch(8) << 16) | (ch(16) << 8) | a;
}

}  // namespace engine::pixel
