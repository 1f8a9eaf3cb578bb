/*
 * Serves glyph bitmaps from a map, rasterising through the face on a miss and adding to a byte
 * count that trim() later checks against the budget.
 */
#include "engine/text/GlyphAtlas.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace engine {

std::size_t GlyphAtlas::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::uint64_t>()(k.face);
    for (std::uint32_t v : {k.glyph, k.sizeX, k.sizeY, k.phase}) {
        h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    }
    return h;
}

const GlyphBitmap& GlyphAtlas::get(FontFace& face, std::uint32_t glyph, double pixelsX,
                                   double pixelsY, int phase) {
    // Sizes are rounded to quarter pixels and kept within 1 to 16384 quarters: 13.1 gives 52,
    // which is 13.0 pixels.
    const auto quarter = [](double px) {
        return static_cast<std::uint32_t>(std::clamp(std::lround(px * 4), 1L, 4L * 4096));
    };
    const Key key{face.id(), glyph, quarter(pixelsX), quarter(pixelsY),
                  static_cast<std::uint32_t>(std::clamp(phase, 0, kPhases - 1))};
    auto it = glyphs_.find(key);
    if (it != glyphs_.end()) {
        return it->second;
    }
    // Rasterised at the key's rounded size, not the requested one, so the bitmap does not depend
    // on which request came first.
    GlyphBitmap bm = face.rasterize(glyph, key.sizeX / 4.0, key.sizeY / 4.0,
                                    static_cast<double>(key.phase) / kPhases);
    ++rasterized_;
    bytes_ += bm.coverage.size() + sizeof(GlyphBitmap) + sizeof(Key);
    return glyphs_.emplace(key, std::move(bm)).first->second;
}

void GlyphAtlas::trim() {
    if (bytes_ > budget_) {
        clear();
    }
}

void GlyphAtlas::clear() {
    glyphs_.clear();
    bytes_ = 0;
}

}  // namespace engine
