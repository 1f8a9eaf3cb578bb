#pragma once
// Rasterised glyphs kept for reuse, keyed by face, glyph, pixel size and the pen's quarter-pixel
// phase. A glyph is rasterised once per size it is drawn at; when the cache has grown past its
// budget, trim() starts it afresh (every glyph on screen is rasterised again). Bitmaps stay put
// until then, so a caller may hold several at once.

#include <cstddef>
#include <cstdint>
#include <unordered_map>

#include "engine/text/FontFace.h"

namespace engine {

class GlyphAtlas {
  public:
    explicit GlyphAtlas(std::size_t budgetBytes = 64u << 20) : budget_(budgetBytes) {}

    /// Horizontal positions are kept to a quarter pixel; sizes to a quarter pixel too.
    static constexpr int kPhases = 4;

    /// The glyph's bitmap at this pixel size per axis and phase (0..kPhases-1); valid until
    /// trim() or clear().
    const GlyphBitmap& get(FontFace& face, std::uint32_t glyph, double pixelsX, double pixelsY,
                           int phase);

    std::size_t size() const { return glyphs_.size(); }
    std::size_t bytes() const { return bytes_; }
    /// How many glyphs were rasterised since construction (cache misses).
    std::uint64_t rasterized() const { return rasterized_; }
    void clear();
    /// Clears the cache if it is over its budget.
    void trim();

  private:
    struct Key {
        std::uint64_t face;  // FontFace::id(), never reused
        std::uint32_t glyph;
        std::uint32_t sizeX;  // quarter pixels
        std::uint32_t sizeY;
        std::uint32_t phase;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };

    std::unordered_map<Key, GlyphBitmap, KeyHash> glyphs_;
    std::size_t budget_;
    std::size_t bytes_ = 0;
    std::uint64_t rasterized_ = 0;
};

}  // namespace engine
