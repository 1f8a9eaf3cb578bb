/*
 * Opens one font twice over the same bytes, with FreeType for drawing and HarfBuzz for shaping,
 * and answers questions about its glyphs and line box. fromBytes sets up both sides and the
 * metrics in font units; the scale, line box and features are then adjusted on the finished face.
 * rasterize works on the FreeType face, whose current size and glyph slot are shared state, so
 * each call overwrites the glyph loaded by the one before.
 */
#include "engine/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include <hb-ot.h>
#include <hb.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

struct FontFace::Features {
    std::vector<hb_feature_t> list;
};

std::unique_ptr<FontFace> FontFace::fromBytes(FT_Library library, std::vector<std::uint8_t> bytes,
                                              std::string name) {
    std::unique_ptr<FontFace> f(new FontFace());
    // Counting starts at 1, so a loaded face never has id 0. A failed load uses up a number too.
    static std::uint64_t nextId = 0;
    f->id_ = ++nextId;
    f->name_ = std::move(name);
    // The bytes move into the face before either library opens them, because FreeType reads from
    // this buffer without copying it.
    f->bytes_ = std::move(bytes);
    if (f->bytes_.empty() ||
        FT_New_Memory_Face(library, f->bytes_.data(), static_cast<FT_Long>(f->bytes_.size()), 0,
                           &f->ftFace_) != 0) {
        f->ftFace_ = nullptr;
        logLine("font " + f->name_ + ": not a font FreeType can read");
        return nullptr;
    }
    if (f->ftFace_->family_name != nullptr) {
        f->familyName_ = f->ftFace_->family_name;
    }
    // The blob points into bytes_ without owning it. Destroying it below only drops this
    // reference; the HarfBuzz face holds its own.
    hb_blob_t* blob = hb_blob_create(reinterpret_cast<const char*>(f->bytes_.data()),
                                     static_cast<unsigned>(f->bytes_.size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    f->hbFace_ = hb_face_create(blob, 0);
    hb_blob_destroy(blob);
    if (hb_face_get_glyph_count(f->hbFace_) == 0) {
        logLine("font " + f->name_ + ": HarfBuzz finds no glyphs in it");
        return nullptr;
    }
    f->hbFont_ = hb_font_create(f->hbFace_);
    f->upem_ = static_cast<int>(std::max(1u, hb_face_get_upem(f->hbFace_)));
    // With the scale equal to the units per em, HarfBuzz gives positions and extents in font
    // units.
    hb_font_set_scale(f->hbFont_, f->upem_, f->upem_);
    hb_font_extents_t ext{};
    hb_font_get_h_extents(f->hbFont_, &ext);
    f->ascender_ = ext.ascender;
    // HarfBuzz gives a descender below the baseline as negative; the sign is turned, so -200 is
    // kept as 200.
    f->descender_ = -ext.descender;
    f->lineGap_ = static_cast<int>(ext.line_gap);
    // A font without usable extents gets a box one em high, split 0.8 above and 0.2 below the
    // baseline.
    if (f->ascender_ + f->descender_ <= 0) {
        f->ascender_ = f->upem_ * 0.8;
        f->descender_ = f->upem_ * 0.2;
    }
    f->fontAscender_ = f->ascender_;
    f->fontDescender_ = f->descender_;
    return f;
}

// bytes_ is a member, so it outlives this body and both libraries can still read it while closing.
// The FreeType library must still be open here.
FontFace::~FontFace() {
    if (hbFont_ != nullptr) {
        hb_font_destroy(hbFont_);
    }
    if (hbFace_ != nullptr) {
        hb_face_destroy(hbFace_);
    }
    if (ftFace_ != nullptr) {
        FT_Done_Face(ftFace_);
    }
}

void FontFace::setLineBox(double ascentEm, double descentEm) {
    // Dividing by the scale cancels the one unitsToLocal applies. With 1000 units per em and scale
    // 1.4, an ascent of 1.815 em is stored as about 1296.4 units, which comes back as 1.815 times
    // the text size. A scale set afterwards would stretch the box, so set the scale first.
    ascender_ = ascentEm * upem_ / scale_;
    descender_ = descentEm * upem_ / scale_;
}

void FontFace::setFeatures(const std::string& list) {
    features_ = std::make_unique<Features>();
    std::size_t start = 0;
    while (start < list.size()) {
        // Without a further comma, find gives npos and min turns it into the end of the list, so
        // the last feature is read like the others.
        const std::size_t end = std::min(list.find(',', start), list.size());
        const std::string one = list.substr(start, end - start);
        hb_feature_t feature;
        if (hb_feature_from_string(one.c_str(), static_cast<int>(one.size()), &feature) != 0) {
            features_->list.push_back(feature);
        } else {
            logLine("font " + name_ + ": no OpenType feature \"" + one + "\"");
        }
        start = end + 1;
    }
}

const hb_feature_t* FontFace::features(unsigned& count) const {
    count = features_ ? static_cast<unsigned>(features_->list.size()) : 0;
    return count > 0 ? features_->list.data() : nullptr;
}

bool FontFace::hasCodepoint(char32_t c) const {
    hb_codepoint_t g = 0;
    // Glyph 0 is the font's missing-glyph box, so it counts as not having the character.
    return hb_font_get_nominal_glyph(hbFont_, c, &g) != 0 && g != 0;
}

std::string FontFace::glyphName(std::uint32_t glyph) const {
    char name[64];
    if (hb_font_get_glyph_name(hbFont_, glyph, name, sizeof name) != 0 && name[0] != 0) {
        return name;
    }
    return "gid" + std::to_string(glyph);
}

GlyphBitmap FontFace::rasterize(std::uint32_t glyph, double pixelsX, double pixelsY,
                                double phaseX) {
    GlyphBitmap out;
    // FreeType takes sizes in 1/64 units, and at 72 dpi a point is a pixel. 20 pixels at scale 1.4
    // become 28 * 64 = 1792.
    const long sx = std::lround(std::clamp(pixelsX * scale_, 1.0, 4096.0) * 64);
    const long sy = std::lround(std::clamp(pixelsY * scale_, 1.0, 4096.0) * 64);
    if (sx != sizeX_ || sy != sizeY_) {
        if (FT_Set_Char_Size(ftFace_, sx, sy, 72, 72) != 0) {
            return out;
        }
        // Remembered only after success, so a size FreeType refused is tried again next time.
        sizeX_ = sx;
        sizeY_ = sy;
    }
    // Unhinted outlines keep the shapes where HarfBuzz's unhinted positions expect them.
    if (FT_Load_Glyph(ftFace_, glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
        return out;
    }
    FT_GlyphSlot slot = ftFace_->glyph;
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        // The shift has to come before rendering to change the coverage: a phase of 0.25 moves the
        // outline by 16/64 of a pixel.
        FT_Outline_Translate(&slot->outline, static_cast<FT_Pos>(std::lround(phaseX * 64)), 0);
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
        return out;
    }
    const FT_Bitmap& bm = slot->bitmap;
    if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) {
        return out;
    }
    out.left = slot->bitmap_left;
    out.top = slot->bitmap_top;
    out.width = static_cast<int>(bm.width);
    out.height = static_cast<int>(bm.rows);
    out.coverage.resize(static_cast<std::size_t>(out.width) * out.height);
    for (int y = 0; y < out.height; ++y) {
        // Rows in FreeType's bitmap are pitch bytes apart, which may be more than the width, so
        // they are packed one by one.
        const unsigned char* row = bm.buffer + static_cast<std::ptrdiff_t>(y) * bm.pitch;
        std::copy(row, row + out.width,
                  out.coverage.begin() + static_cast<std::ptrdiff_t>(y) * out.width);
    }
    return out;
}

}  // namespace engine
