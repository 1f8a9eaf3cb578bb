#include "engine/text/TextShaper.h"

#include <hb.h>

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/display/CharRestriction.h"
#include "engine/text/CharClass.h"

namespace engine {

namespace {

void logMissing(const std::vector<char32_t>& missing) {
    static std::unordered_set<char32_t> logged;  // one line per character per run of the app
    for (char32_t c : missing) {
        if (c < 0x20 || !logged.insert(c).second) {
            continue;
        }
        char line[80];
        std::snprintf(line, sizeof line, "text: no installed font has U+%04X",
                      static_cast<unsigned>(c));
        logLine(line);
    }
}

/// Line extents from the format's own face, whatever faces the line's runs use: a run in a
/// fallback face sits on the main face's baseline, as it would if the main face had its
/// characters, and a line is as tall as any other line of the format.
void setLineMetrics(const FontFace& face, const TextFormat& format, TextLine& line) {
    const double k = face.unitsToLocal(format.size);
    line.baseline = face.ascender() * k;
    line.height = (face.ascender() + face.descender()) * k *
                  (format.lineSpacing > 0 ? format.lineSpacing : 1.0);
}

/// Greedy wrapping at spaces, in logical order: [start, end) of each line.
std::vector<std::pair<std::uint32_t, std::uint32_t>> wrapLines(std::u32string_view para,
                                                               const std::vector<double>& advance,
                                                               double wrapWidth) {
    const auto n = static_cast<std::uint32_t>(para.size());
    std::vector<std::pair<std::uint32_t, std::uint32_t>> lines;
    std::uint32_t lineStart = 0;
    double used = 0;  // width of the line so far, with the spaces after its last word
    for (std::uint32_t i = 0; i < n;) {
        std::uint32_t j = i;
        double word = 0;
        while (j < n && !isBreakingSpace(para[j])) {
            word += advance[j++];
        }
        double spaces = 0;
        std::uint32_t k = j;
        while (k < n && isBreakingSpace(para[k])) {
            spaces += advance[k++];
        }
        if (wrapWidth > 0 && i > lineStart && used + word > wrapWidth) {
            lines.emplace_back(lineStart, i);
            lineStart = i;
            used = 0;
        }
        used += word + spaces;
        i = k;
    }
    lines.emplace_back(lineStart, n);
    return lines;
}

constexpr char32_t kAlif = 0x0627, kAlifMadda = 0x0622, kMadda = 0x0653;

/// HarfBuzz's own composition, except alif with madda: a face that has آ would take the pair
/// as that one character, and its madda would then come from the letter, not from a mark.
hb_unicode_funcs_t* maddaKeptApart() {
    static hb_unicode_funcs_t* const funcs = [] {
        hb_unicode_funcs_t* f = hb_unicode_funcs_create(hb_unicode_funcs_get_default());
        hb_unicode_funcs_set_compose_func(
            f,
            [](hb_unicode_funcs_t* self, hb_codepoint_t a, hb_codepoint_t b, hb_codepoint_t* ab,
               void*) -> hb_bool_t {
                if (a == kAlif && b == kMadda) {
                    return false;
                }
                return hb_unicode_compose(hb_unicode_funcs_get_parent(self), a, b, ab);
            },
            nullptr, nullptr);
        hb_unicode_funcs_make_immutable(f);
        return f;
    }();
    return funcs;
}

}  // namespace

TextShaper::TextShaper(FontLibrary& fonts) : fonts_(fonts), buffer_(hb_buffer_create()) {}

TextShaper::~TextShaper() {
    hb_buffer_destroy(buffer_);
}

const FontChains& TextShaper::chainsFor(const TextFormat& format) {
    if (format.font != chainFont_ || format.bold != chainBold_ ||
        fonts_.generation() != chainGeneration_) {
        chains_ = {fonts_.chain(format.font, format.bold, true),
                   fonts_.chain(format.font, format.bold, false)};
        chainFont_ = format.font;
        chainBold_ = format.bold;
        chainGeneration_ = fonts_.generation();
        // Nastaliq is for Urdu, and the Quranic text is printed for Urdu readers: the language
        // picks the Urdu forms of digits and letters (۴ ۶ ۷ as an Indo-Pak mushaf has them).
        const std::string key = FontLibrary::familyKey(format.font);
        urdu_ = key == "nastaliq" || key == "quran";
    }
    return chains_;
}

TextLayout TextShaper::layout(const std::string& utf8, const TextFormat& format, double boxWidth) {
    TextLayout out;
    out.text = decodeUtf8(utf8);
    out.size = format.size;
    if (chainsFor(format).other.empty() || format.size <= 0 || out.text.empty()) {
        return out;
    }
    out.glyphs.reserve(out.text.size() + out.text.size() / 4);
    // Control characters other than line breaks draw as spaces; indices stay those of the
    // source so clusters still name the right characters.
    std::u32string text = out.text;
    for (char32_t& c : text) {
        if ((c < 0x20 && c != U'\n') || c == 0x7f) {
            c = U' ';
        }
    }
    const std::u32string_view all = text;
    const double wrapWidth = format.wordWrap && boxWidth > 0 ? boxWidth : 0;
    for (std::size_t start = 0;;) {
        const std::size_t end = std::min(all.find(U'\n', start), all.size());
        layoutParagraph(all.substr(start, end - start), static_cast<std::uint32_t>(start), format,
                        wrapWidth, out);
        if (end >= text.size()) {
            break;
        }
        start = end + 1;
    }
    for (const TextLine& l : out.lines) {
        out.width = std::max(out.width, l.width);
    }
    const double alignWidth = boxWidth > 0 ? boxWidth : out.width;
    double top = 0;
    for (TextLine& l : out.lines) {
        switch (format.align) {
            case TextAlign::Left:
                l.left = 0;
                break;
            case TextAlign::Center:
                l.left = (alignWidth - l.width) / 2;
                break;
            case TextAlign::Right:
                l.left = alignWidth - l.width;
                break;
        }
        l.top = top;
        l.baseline += top;
        for (int i = l.firstGlyph; i < l.firstGlyph + l.glyphCount; ++i) {
            out.glyphs[static_cast<std::size_t>(i)].x += l.left;
            out.glyphs[static_cast<std::size_t>(i)].y += l.baseline;
        }
        top += l.height;
    }
    out.height = top;
    return out;
}

void TextShaper::shapeRun(std::u32string_view para, const TextRun& run, double size, bool urdu,
                          bool marksApart) {
    static const hb_language_t arabic = hb_language_from_string("ar", -1);
    static const hb_language_t urduLanguage = hb_language_from_string("ur", -1);
    const auto script = static_cast<hb_script_t>(run.script);
    hb_buffer_clear_contents(buffer_);
    const std::u32string_view text = para.substr(run.start, run.end - run.start);
    const bool splitMadda = marksApart && text.find(kAlifMadda) != std::u32string_view::npos;
    hb_buffer_set_unicode_funcs(buffer_, marksApart ? maddaKeptApart() : nullptr);
    const auto* codes = reinterpret_cast<const std::uint32_t*>(para.data());
    const auto length = static_cast<int>(para.size());
    if (!splitMadda) {
        hb_buffer_add_utf32(buffer_, codes, length, run.start,
                            static_cast<int>(run.end - run.start));
    } else {
        // Clusters count in halves here: a character's glyphs carry twice its index, and the
        // madda taken out of an آ one more, so that it is known as a mark after shaping. The
        // empty additions give HarfBuzz the context before and after the run.
        hb_buffer_add_utf32(buffer_, codes, length, run.start, 0);
        for (std::uint32_t i = run.start; i < run.end; ++i) {
            if (para[i] == kAlifMadda) {
                hb_buffer_add(buffer_, kAlif, 2 * i);
                hb_buffer_add(buffer_, kMadda, 2 * i + 1);
            } else {
                hb_buffer_add(buffer_, para[i], 2 * i);
            }
        }
        hb_buffer_add_utf32(buffer_, codes, length, run.end, 0);
    }
    hb_buffer_set_direction(buffer_, (run.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer_, script);
    if (script == HB_SCRIPT_ARABIC) {
        hb_buffer_set_language(buffer_, urdu ? urduLanguage : arabic);
    } else {
        hb_buffer_set_language(buffer_, hb_language_get_default());
    }
    // One cluster per character, marks included, even where the font reorders or ligates.
    hb_buffer_set_cluster_level(buffer_, HB_BUFFER_CLUSTER_LEVEL_CHARACTERS);
    // HarfBuzz's OpenType shaper for every face. A face that also has Graphite tables
    // (Scheherazade) would go to Graphite, which merges each mark's cluster into its letter's,
    // so the mark could not take its own colour, and does not put the digits of a verse end
    // inside its sign when the number runs left to right.
    static const char* const kShapers[] = {"ot", "fallback", nullptr};
    unsigned featureCount = 0;
    const hb_feature_t* features = run.face->features(featureCount);
    hb_shape_full(run.face->hbFont(), buffer_, features, featureCount, kShapers);
    unsigned count = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
    const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &count);
    const double k = run.face->unitsToLocal(size);
    for (unsigned g = 0; g < count; ++g) {
        const std::uint32_t cluster = splitMadda ? info[g].cluster / 2 : info[g].cluster;
        const bool mark = (splitMadda && (info[g].cluster & 1) != 0) ||
                          (cluster < para.size() && isColouredMark(para[cluster]));
        glyphs_.push_back({run.face, info[g].codepoint, cluster, pos[g].x_advance * k,
                           pos[g].x_offset * k, pos[g].y_offset * k, mark});
    }
}

void TextShaper::layoutParagraph(std::u32string_view para, std::uint32_t offset,
                                 const TextFormat& format, double wrapWidth, TextLayout& out) {
    const std::size_t n = para.size();
    if (n == 0) {
        TextLine line;
        line.start = line.end = offset;
        line.firstGlyph = static_cast<int>(out.glyphs.size());
        setLineMetrics(*chains_.other.front(), format, line);
        out.lines.push_back(line);
        return;
    }
    missing_.clear();
    const std::vector<TextRun>& runs = itemizer_.itemize(para, chains_, &missing_);
    logMissing(missing_);

    glyphs_.clear();
    runGlyphs_.clear();
    for (const TextRun& r : runs) {
        const std::size_t first = glyphs_.size();
        shapeRun(para, r, format.size, urdu_, format.markColor != 0);
        runGlyphs_.emplace_back(first, glyphs_.size());
    }
    advance_.assign(n, 0.0);
    for (const Shaped& g : glyphs_) {
        if (g.cluster < n) {
            advance_[g.cluster] += g.advance;
        }
    }
    const std::vector<Shaped>& glyphs = glyphs_;
    const auto& runGlyphs = runGlyphs_;

    for (auto [ls, le] : wrapLines(para, advance_, wrapWidth)) {
        std::uint32_t te = le;  // trailing spaces take no room
        while (te > ls && isBreakingSpace(para[te - 1])) {
            --te;
        }
        // The line's part of each run, then the parts in visual order.
        std::vector<std::pair<std::size_t, std::size_t>> parts;  // run, glyph count
        std::vector<std::size_t> partGlyphs;
        std::vector<int> levels;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            if (runs[r].end <= ls || runs[r].start >= te) {
                continue;
            }
            std::size_t count = 0;
            for (std::size_t g = runGlyphs[r].first; g < runGlyphs[r].second; ++g) {
                if (glyphs[g].cluster >= ls && glyphs[g].cluster < te) {
                    partGlyphs.push_back(g);
                    ++count;
                }
            }
            if (count == 0) {
                continue;
            }
            parts.emplace_back(r, count);
            levels.push_back(runs[r].level);
        }
        std::vector<std::size_t> partStart(parts.size(), 0);
        for (std::size_t p = 1; p < parts.size(); ++p) {
            partStart[p] = partStart[p - 1] + parts[p - 1].second;
        }
        TextLine line;
        line.start = offset + ls;
        line.end = offset + le;
        line.firstGlyph = static_cast<int>(out.glyphs.size());
        double pen = 0;
        for (std::size_t p : visualOrder(levels)) {
            for (std::size_t i = 0; i < parts[p].second; ++i) {
                const Shaped& g = glyphs[partGlyphs[partStart[p] + i]];
                PlacedGlyph placed;
                placed.face = g.face;
                placed.glyph = g.gid;
                placed.x = pen + g.dx;
                placed.y = -g.dy;
                placed.cluster = offset + g.cluster;
                placed.mark = g.mark;
                out.glyphs.push_back(placed);
                pen += g.advance;
            }
        }
        line.width = pen;
        line.glyphCount = static_cast<int>(out.glyphs.size()) - line.firstGlyph;
        setLineMetrics(*chains_.other.front(), format, line);
        out.lines.push_back(line);
    }
}

}  // namespace engine
