/*
 * Draws laid-out text through the glyph atlas and keeps each field's layout in a slot reached
 * through the field. Drawing and measuring a field both go through layoutFor(), so whichever comes
 * first does the shaping and the other can reuse it. Layouts are in local units; draw() transforms
 * each pen position and asks for bitmaps at the resulting pixel size, so a change of scale needs
 * no new layout.
 */
#include "engine/text/TextRenderer.h"

#include <cmath>

namespace engine {

namespace {

/// What a field keeps in its layout slot.
struct FieldLayout {
    const void* owner = nullptr;
    std::uint64_t version = 0;
    std::uint64_t fontGeneration = 0;
    TextLayout layout;
};

}  // namespace

// shaper_ is built from *fonts_, so fonts_ must be declared before it.
TextRenderer::TextRenderer(std::shared_ptr<FontLibrary> fonts)
    : fonts_(std::move(fonts)), shaper_(*fonts_) {}

// The returned reference points into the slot and lasts until the slot is refilled, which happens
// when the renderer, field version or font generation differs.
const TextLayout& TextRenderer::layoutFor(const TextField& field) {
    std::shared_ptr<void>& slot = field.layoutCache();
    auto* cached = static_cast<FieldLayout*>(slot.get());
    if (cached != nullptr && cached->owner == this && cached->version == field.version() &&
        cached->fontGeneration == fonts_->generation()) {
        return cached->layout;
    }
    auto fresh = std::make_shared<FieldLayout>();
    fresh->owner = this;
    fresh->version = field.version();
    fresh->fontGeneration = fonts_->generation();
    fresh->layout = shaper_.layout(field.text(), field.format(), field.boxWidth());
    ++layoutsMade_;
    slot = fresh;
    return fresh->layout;
}

void TextRenderer::draw(Canvas& canvas, const TextLayout& layout, Rgba color, Rgba markColor,
                        Point origin) {
    const Transform& t = canvas.transform();
    const double pxX = layout.size * std::abs(t.sx), pxY = layout.size * std::abs(t.sy);
    if (pxX < 0.5 || pxY < 0.5 || canvas.alpha() <= 0) {
        return;
    }
    const Rect& clip = canvas.state().clip;
    for (const PlacedGlyph& g : layout.glyphs) {
        if (g.face == nullptr) {
            continue;
        }
        const Point p = t.apply(Point{origin.x + g.x, origin.y + g.y});
        // Far outside the clip: skip before rasterising anything.
        if (p.y < clip.y - 4 * pxY || p.y > clip.bottom() + 4 * pxY || p.x < clip.x - 4 * pxX ||
            p.x > clip.right() + 4 * pxX) {
            continue;
        }
        // floor rather than a plain cast keeps the fraction positive left of zero: -0.3 gives
        // whole -1 and phase 2, since 0.7 * 4 is 2.8.
        const double whole = std::floor(p.x);
        const int phase = static_cast<int>((p.x - whole) * GlyphAtlas::kPhases);
        const GlyphBitmap& bm = atlas_.get(*g.face, g.glyph, pxX, pxY, phase);
        if (bm.coverage.empty()) {
            continue;
        }
        // The baseline has no phase and snaps to a whole pixel row. A markColor of 0 leaves marks
        // in the text colour.
        canvas.drawCoverage(bm.coverage.data(), bm.width, bm.height, bm.width,
                            static_cast<int>(whole) + bm.left,
                            static_cast<int>(std::lround(p.y)) - bm.top,
                            g.mark && markColor != 0 ? markColor : color);
    }
}

void TextRenderer::drawField(Canvas& canvas, const TextField& field) {
    if (field.text().empty()) {
        return;
    }
    const TextLayout& layout = layoutFor(field);
    draw(canvas, layout, field.format().color, field.format().markColor);
}

void ShapingMeasurer::measure(const TextField& field, double& width, double& height) {
    const TextLayout& layout = renderer_->layoutFor(field);
    width = layout.width;
    height = layout.height;
}

}  // namespace engine
