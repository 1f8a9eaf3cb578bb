#pragma once
// Arithmetic on premultiplied RGBA pixels held in one 32-bit word (bytes R, G, B, A in memory,
// so alpha is the top byte on the little-endian machines the engine runs on). Two channels are
// scaled at once with the 0x00ff00ff mask trick; this is the inner loop of all drawing.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/display/Shape.h"

namespace engine::pixel {

static_assert(std::endian::native == std::endian::little, "pixel layout assumes little endian");

/// Scales all four channels by f / 256, f in 0..256.
inline std::uint32_t scale(std::uint32_t c, std::uint32_t f) {
    const std::uint32_t rb = ((c & 0x00ff00ffu) * f >> 8) & 0x00ff00ffu;
    const std::uint32_t ag = (((c >> 8) & 0x00ff00ffu) * f) & 0xff00ff00u;
    return rb | ag;
}

/// Sets n pixels to one value. Long runs are filled by doubling copies, which the C library
/// does with the widest stores the machine has; a plain loop writes one pixel at a time.
inline void fill(std::uint32_t* p, std::size_t n, std::uint32_t c) {
    const std::size_t head = n < 16 ? n : 16;
    for (std::size_t i = 0; i < head; ++i) {
        p[i] = c;
    }
    for (std::size_t done = head; done < n;) {
        const std::size_t chunk = done < n - done ? done : n - done;
        std::memcpy(p + done, p, chunk * sizeof *p);
        done += chunk;
    }
}

/// Maps 0..255 onto 0..256 so that 255 means "all of it".
inline std::uint32_t widen(std::uint32_t a) {
    return a + (a >> 7);
}

/// Scales all four channels by a / 255, a in 0..255, rounded to nearest. Exact where scale()
/// is not: 255 * 127 / 255 is 127 here and 126 there.
inline std::uint32_t scale255(std::uint32_t c, std::uint32_t a) {
    std::uint32_t rb = (c & 0x00ff00ffu) * a + 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    std::uint32_t ag = ((c >> 8) & 0x00ff00ffu) * a + 0x00800080u;
    ag = (ag + ((ag >> 8) & 0x00ff00ffu)) & 0xff00ff00u;
    return rb | ag;
}

/// From a towards b by f / 256, f in 0..256, rounded; weights that sum to one, so blending two
/// opaque pixels stays opaque.
inline std::uint32_t lerp(std::uint32_t a, std::uint32_t b, std::uint32_t f) {
    const std::uint32_t g = 256 - f;
    const std::uint32_t rb =
        (((a & 0x00ff00ffu) * g + (b & 0x00ff00ffu) * f + 0x00800080u) >> 8) & 0x00ff00ffu;
    const std::uint32_t ag =
        (((a >> 8) & 0x00ff00ffu) * g + ((b >> 8) & 0x00ff00ffu) * f + 0x00800080u) & 0xff00ff00u;
    return rb | ag;
}

/// A pixel with its four channels 16 bits apart (R, B, G, A from the low end), so that one
/// 64-bit multiply scales all four; gather() packs it back.
inline std::uint64_t spread(std::uint32_t c) {
    return (c & 0x00ff00ffu) | (static_cast<std::uint64_t>(c & 0xff00ff00u) << 24);
}
inline std::uint32_t gather(std::uint64_t s) {
    return static_cast<std::uint32_t>((s & 0x00ff00ffu) | ((s >> 24) & 0xff00ff00u));
}
/// lerp() on spread pixels.
inline std::uint64_t lerpSpread(std::uint64_t a, std::uint64_t b, std::uint32_t f) {
    return ((a * (256 - f) + b * f + 0x0080008000800080ull) >> 8) & 0x00ff00ff00ff00ffull;
}

/// Source over destination, both premultiplied. The destination is scaled exactly, so
/// anything drawn over an opaque pixel leaves it opaque.
inline std::uint32_t over(std::uint32_t dst, std::uint32_t src) {
    return src + scale255(dst, 255 - (src >> 24));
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
