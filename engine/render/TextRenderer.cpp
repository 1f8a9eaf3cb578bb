/*
 * Turns text fields into glyph bitmaps on a canvas. layoutFor() finds or shapes a field's layout,
 * placeGlyphs() turns it into device positions and atlas bitmaps in blits_, and drawGlyphs()
 * blends those. Layouts are kept at two levels: in the field's own slot, and in shared_ by
 * content. Placed glyphs point into the atlas, so it may be trimmed only before placing, never
 * between placing and drawing.
 */
#include "engine/render/TextRenderer.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace engine {

namespace {

/// What a field keeps in its layout slot.
struct FieldLayout {
    // Real ids start at 1, so 0 matches no renderer.
    std::uint64_t renderer = 0;
    std::uint64_t version = 0;
    std::uint64_t fontGeneration = 0;
    std::shared_ptr<const TextLayout> layout;
};

// Past this many layouts kept by what they lay out, the keeping starts afresh.
constexpr std::size_t kMostSharedLayouts = 4096;

/// Everything a layout depends on, as one string.
std::string layoutKey(const TextField& field) {
    // The zero bytes keep text "ab" with font "c" apart from "a" with "bc"; the values after them
    // have fixed sizes and need none. A new format property that affects layout must be added
    // here, or fields differing only in it would share a layout.
    const TextFormat& f = field.format();
    std::string key = field.text();
    key += '\0';
    key += f.font;
    key += '\0';
    auto add = [&key](const auto& value) {
        key.append(reinterpret_cast<const char*>(&value), sizeof value);
    };
    add(f.size);
    add(f.color);
    add(f.align);
    add(f.bold);
    add(f.wordWrap);
    add(f.lineSpacing);
    add(f.markColor);
    add(field.boxWidth());
    return key;
}

std::uint64_t nextRendererId() {
    // Counts up and does not reuse an id, so a slot filled by a destroyed renderer cannot match a
    // new one, as an address might.
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace

// shaper_ is built from *fonts_, so fonts_ must stay declared before it and fonts must not be
// null.
TextRenderer::TextRenderer(std::shared_ptr<FontLibrary> fonts)
    : fonts_(std::move(fonts)), shaper_(*fonts_), id_(nextRendererId()) {}

std::shared_ptr<TextRenderer> TextRenderer::withStandardFonts(const std::string& contentFolder) {
    auto fonts = std::make_shared<FontLibrary>();
    fonts->loadStandardFontsFor(contentFolder);
    return std::make_shared<TextRenderer>(std::move(fonts));
}

void TextRenderer::installMeasurer(std::shared_ptr<TextRenderer> renderer) {
    TextField::setMeasurer(renderer ? std::make_shared<ShapingMeasurer>(std::move(renderer))
                                    : nullptr);
}

const TextLayout& TextRenderer::layoutFor(const TextField& field) {
    std::shared_ptr<void>& slot = field.layoutCache();
    auto* cached = static_cast<FieldLayout*>(slot.get());
    if (cached != nullptr && cached->renderer == id_ && cached->version == field.version() &&
        cached->fontGeneration == fonts_->generation()) {
        return *cached->layout;
    }
    // Shared entries do not record a font generation of their own, so a change drops them all.
    if (sharedGeneration_ != fonts_->generation() || shared_.size() > kMostSharedLayouts) {
        shared_.clear();
        sharedGeneration_ = fonts_->generation();
    }
    // A page shown again makes new fields with the texts they had: their layouts are kept by
    // what they lay out, so that coming back to a page shapes nothing.
    std::shared_ptr<const TextLayout>& kept = shared_[layoutKey(field)];
    if (!kept) {
        kept = std::make_shared<const TextLayout>(
            shaper_.layout(field.text(), field.format(), field.boxWidth()));
        ++layoutsMade_;
    }
    auto fresh = std::make_shared<FieldLayout>();
    fresh->renderer = id_;
    fresh->version = field.version();
    fresh->fontGeneration = fonts_->generation();
    fresh->layout = kept;
    // The slot shares ownership of the layout, so the returned reference lives on when shared_ is
    // cleared, until the slot is filled again.
    slot = fresh;
    return *fresh->layout;
}

bool TextRenderer::placeGlyphs(const TextLayout& layout, const Transform& t, const Rect& clip,
                               Rgba markColor, Point origin) {
    blits_.clear();
    const double pxX = layout.size * std::abs(t.sx), pxY = layout.size * std::abs(t.sy);
    // Also catches a zero scale, which would ask the atlas for glyphs of no size.
    if (pxX < 0.5 || pxY < 0.5 || layout.glyphs.empty()) {
        return false;
    }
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
        // The pen to the nearest quarter pixel: a whole pixel and a phase within it.
        const double quarters = std::round(p.x * GlyphAtlas::kPhases);
        // floor keeps the phase non-negative left of the origin too: 10.3 gives 41 quarters, pixel
        // 10, phase 1; -0.3 gives -1 quarter, pixel -1, phase 3.
        const double whole = std::floor(quarters / GlyphAtlas::kPhases);
        const int phase = static_cast<int>(quarters - whole * GlyphAtlas::kPhases);
        const GlyphBitmap& bm = atlas_.get(*g.face, g.glyph, pxX, pxY, phase);
        // Glyphs with no pixels add no blit, so a layout of these alone returns false.
        if (!bm.coverage.empty()) {
            blits_.push_back({&bm, static_cast<int>(whole) + bm.left,
                              static_cast<int>(std::lround(p.y)) - bm.top,
                              g.mark && markColor != 0});
        }
    }
    return !blits_.empty();
}

void TextRenderer::placeField(const TextField& field, const Transform& toDevice, const Rect& clip,
                              std::vector<GlyphBlit>& out) {
    if (!field.text().empty() &&
        placeGlyphs(layoutFor(field), toDevice, clip, field.format().markColor, {})) {
        // blits_ is refilled by the next placement, so the glyphs are copied out.
        out.insert(out.end(), blits_.begin(), blits_.end());
    }
}

void TextRenderer::trimGlyphs() {
    atlas_.trim();
}

void TextRenderer::draw(Canvas& canvas, const TextLayout& layout, Rgba color, Rgba markColor,
                        Point origin) {
    // An invisible draw neither trims the atlas nor rasterises anything.
    if (canvas.alpha() <= 0) {
        return;
    }
    atlas_.trim();
    if (placeGlyphs(layout, canvas.transform(), canvas.state().clip, markColor, origin)) {
        drawGlyphs(canvas, blits_.data(), blits_.size(), color, markColor, mask_);
    }
}

void TextRenderer::drawGlyphs(Canvas& canvas, const GlyphBlit* glyphs, std::size_t count,
                              Rgba color, Rgba markColor, std::vector<std::uint8_t>& scratch) {
    const std::span<const GlyphBlit> blits(glyphs, count);
    const Rect& clip = canvas.state().clip;
    const bool translucent =
        canvas.alpha() < 1 || (color & 0xff) < 255 || (markColor != 0 && (markColor & 0xff) < 255);
    if (!translucent) {
        for (const GlyphBlit& b : blits) {
            canvas.drawCoverage(b.bitmap->coverage.data(), b.bitmap->width, b.bitmap->height,
                                b.bitmap->width, b.x, b.y, b.mark ? markColor : color);
        }
        return;
    }
    // Faded text is faded as a whole: glyphs overlap where letters join and a mark touches
    // its letter, and blending each glyph on its own would darken every overlap.
    for (const bool marks : {false, true}) {
        // The box starts inside out: a group without glyphs leaves x0 at the clip's right and x1
        // at its left, and is skipped below.
        int x0 = static_cast<int>(clip.right()), y0 = static_cast<int>(clip.bottom());
        int x1 = static_cast<int>(clip.x), y1 = static_cast<int>(clip.y);
        for (const GlyphBlit& b : blits) {
            if (b.mark == marks) {
                x0 = std::min(x0, b.x);
                y0 = std::min(y0, b.y);
                x1 = std::max(x1, b.x + b.bitmap->width);
                y1 = std::max(y1, b.y + b.bitmap->height);
            }
        }
        x0 = std::max(x0, static_cast<int>(clip.x));
        y0 = std::max(y0, static_cast<int>(clip.y));
        // Rounded up, so a column or row the clip only partly covers stays in the mask.
        x1 = std::min(x1, static_cast<int>(std::ceil(clip.right())));
        y1 = std::min(y1, static_cast<int>(std::ceil(clip.bottom())));
        if (x1 <= x0 || y1 <= y0) {
            continue;
        }
        const int w = x1 - x0;
        scratch.assign(static_cast<std::size_t>(w) * (y1 - y0), 0);
        for (const GlyphBlit& b : blits) {
            if (b.mark != marks) {
                continue;
            }
            // Glyph rows and columns outside the box are cut off, so indices into the mask stay in
            // range.
            for (int y = std::max(b.y, y0); y < std::min(b.y + b.bitmap->height, y1); ++y) {
                const std::uint8_t* src = b.bitmap->coverage.data() +
                                          static_cast<std::ptrdiff_t>(y - b.y) * b.bitmap->width;
                std::uint8_t* dst = scratch.data() + static_cast<std::ptrdiff_t>(y - y0) * w;
                for (int x = std::max(b.x, x0); x < std::min(b.x + b.bitmap->width, x1); ++x) {
                    const unsigned a = dst[x - x0], c = src[x - b.x];
                    // The union of two coverages: 128 over 128 gives 256 - 64 = 192, where plain
                    // addition would overflow the byte. With either at 255 the result is 255.
                    dst[x - x0] = static_cast<std::uint8_t>(a + c - (a * c + 127) / 255);
                }
            }
        }
        canvas.drawCoverage(scratch.data(), w, y1 - y0, w, x0, y0, marks ? markColor : color);
    }
}

void TextRenderer::drawField(Canvas& canvas, const TextField& field) {
    if (field.text().empty()) {
        return;
    }
    const TextLayout& layout = layoutFor(field);
    draw(canvas, layout, field.format().color, field.format().markColor);
}

void TextRenderer::drawField(Canvas& canvas, const TextField& field, const Transform& toCanvas,
                             double alpha) {
    canvas.save();
    canvas.setTransform(toCanvas);
    canvas.setAlpha(alpha);
    drawField(canvas, field);
    canvas.restore();
}

void ShapingMeasurer::measure(const TextField& field, double& width, double& height) {
    // Measuring fills the field's cache slot, so drawing it afterwards unchanged reuses this
    // layout instead of shaping again.
    const TextLayout& layout = renderer_->layoutFor(field);
    width = layout.width;
    height = layout.height;
}

}  // namespace engine
