#include "engine/text/TextShaper.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>
#include <cstdio>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/display/CharRestriction.h"
#include "engine/text/CharClass.h"

namespace engine {

namespace {

struct Run {
    std::uint32_t start = 0;
    std::uint32_t end = 0;
    int level = 0;
    FontFace* face = nullptr;
    hb_script_t script = HB_SCRIPT_COMMON;
};

struct Glyph {
    FontFace* face;
    std::uint32_t gid;
    std::uint32_t cluster;   // index in the paragraph
    double advance, dx, dy;  // local units
};

struct Piece {
    int level;
    std::vector<std::size_t> glyphs;  // indices into the paragraph's glyphs, visual order
};

bool inheritsFont(char32_t c) {
    return isCombiningMark(c) || isBreakingSpace(c) || c == 0x200C || c == 0x200D;
}

void logMissing(char32_t c) {
    static std::unordered_set<char32_t> logged;
    if (c < 0x20 || c == 0x200C || c == 0x200D || !logged.insert(c).second) {
        return;
    }
    char line[96];
    std::snprintf(line, sizeof line, "text: no installed font has U+%04X",
                  static_cast<unsigned>(c));
    logLine(line);
}

}  // namespace

TextShaper::TextShaper(FontLibrary& fonts) : fonts_(fonts), buffer_(hb_buffer_create()) {}

TextShaper::~TextShaper() {
    hb_buffer_destroy(buffer_);
}

TextLayout TextShaper::layout(const std::string& utf8, const TextFormat& format, double boxWidth) {
    TextLayout out;
    out.text = decodeUtf8(utf8);
    out.size = format.size;
    const std::vector<FontFace*> chain = fonts_.chain(format.font, format.bold);
    if (chain.empty() || format.size <= 0 || out.text.empty()) {
        return out;
    }
    // Control characters other than line breaks draw as spaces; indices stay those of the
    // source so clusters still name the right characters.
    std::u32string text = out.text;
    for (char32_t& c : text) {
        if ((c < 0x20 && c != U'\n') || c == 0x7f) {
            c = U' ';
        }
    }
    const double wrapWidth = format.wordWrap && boxWidth > 0 ? boxWidth : 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t end = std::min(text.find(U'\n', start), text.size());
        layoutParagraph(text.substr(start, end - start), static_cast<std::uint32_t>(start), chain,
                        format, wrapWidth, out);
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

void TextShaper::layoutParagraph(const std::u32string& para, std::uint32_t offset,
                                 const std::vector<FontFace*>& chain, const TextFormat& format,
                                 double wrapWidth, TextLayout& out) {
    const std::size_t n = para.size();
    const auto lineMetrics = [&](const std::vector<FontFace*>& faces, TextLine& line) {
        double asc = 0, desc = 0;
        for (FontFace* f : faces) {
            const double k = format.size / f->unitsPerEm();
            asc = std::max(asc, f->ascender() * k);
            desc = std::max(desc, f->descender() * k);
        }
        line.baseline = asc;
        line.height = (asc + desc) * (format.lineSpacing > 0 ? format.lineSpacing : 1.0);
    };
    if (n == 0) {
        TextLine line;
        line.start = line.end = offset;
        line.firstGlyph = static_cast<int>(out.glyphs.size());
        lineMetrics({chain.front()}, line);
        out.lines.push_back(line);
        return;
    }

    // Bidirectional levels: the paragraph's direction comes from its first strong character.
    const auto* chars = reinterpret_cast<const FriBidiChar*>(para.data());
    const auto len = static_cast<FriBidiStrIndex>(n);
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n, 0);
    fribidi_get_bidi_types(chars, len, types.data());
    fribidi_get_bracket_types(chars, len, types.data(), brackets.data());
    FriBidiParType base = FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base,
                                            levels.data()) == 0) {
        std::fill(levels.begin(), levels.end(), FriBidiLevel{0});
    }

    // Scripts: common and inherited characters take the script of what comes before them (or,
    // at the start, after them).
    hb_unicode_funcs_t* ufuncs = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> scripts(n, HB_SCRIPT_INVALID);
    hb_script_t last = HB_SCRIPT_INVALID;
    for (std::size_t i = 0; i < n; ++i) {
        const hb_script_t s = hb_unicode_script(ufuncs, para[i]);
        if (s != HB_SCRIPT_COMMON && s != HB_SCRIPT_INHERITED && s != HB_SCRIPT_UNKNOWN) {
            last = s;
        }
        scripts[i] = last;
    }
    const hb_script_t first = last == HB_SCRIPT_INVALID ? HB_SCRIPT_COMMON : [&] {
        for (hb_script_t s : scripts) {
            if (s != HB_SCRIPT_INVALID) {
                return s;
            }
        }
        return HB_SCRIPT_COMMON;
    }();
    for (hb_script_t& s : scripts) {
        if (s != HB_SCRIPT_INVALID) {
            break;
        }
        s = first;
    }

    // A face per character: marks, joiners and spaces stay with the previous character's face
    // when it has them, so a mark is positioned by the font that drew its base.
    std::vector<FontFace*> faces(n, chain.front());
    for (std::size_t i = 0; i < n; ++i) {
        const char32_t c = para[i];
        if (i > 0 && inheritsFont(c) && faces[i - 1]->hasCodepoint(c)) {
            faces[i] = faces[i - 1];
            continue;
        }
        bool found = false;
        for (FontFace* f : chain) {
            if (f->hasCodepoint(c)) {
                faces[i] = f;
                found = true;
                break;
            }
        }
        if (!found) {
            if (i > 0 && inheritsFont(c)) {
                faces[i] = faces[i - 1];
            }
            logMissing(c);
        }
    }

    std::vector<Run> runs;
    for (std::uint32_t i = 0; i < n; ++i) {
        if (runs.empty() || runs.back().level != levels[i] || runs.back().face != faces[i] ||
            runs.back().script != scripts[i]) {
            runs.push_back({i, i, levels[i], faces[i], scripts[i]});
        }
        runs.back().end = i + 1;
    }

    // Shape each run with the paragraph around it as context.
    static hb_language_t arabic = hb_language_from_string("ar", -1);
    static hb_language_t urdu = hb_language_from_string("ur", -1);
    std::vector<Glyph> glyphs;
    std::vector<std::pair<std::size_t, std::size_t>> runGlyphs;  // [first, end) per run
    std::vector<double> advance(n, 0.0);
    for (const Run& r : runs) {
        hb_buffer_clear_contents(buffer_);
        hb_buffer_add_utf32(buffer_, reinterpret_cast<const std::uint32_t*>(para.data()),
                            static_cast<int>(n), r.start, static_cast<int>(r.end - r.start));
        hb_buffer_set_direction(buffer_, (r.level & 1) ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_set_script(buffer_, r.script);
        if (r.script == HB_SCRIPT_ARABIC) {
            hb_buffer_set_language(buffer_, format.font == "nastaliq" ? urdu : arabic);
        } else {
            hb_buffer_set_language(buffer_, hb_language_get_default());
        }
        hb_buffer_set_cluster_level(buffer_, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
        hb_shape(r.face->hbFont(), buffer_, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer_, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer_, &count);
        const double k = format.size / r.face->unitsPerEm();
        const std::size_t firstGlyph = glyphs.size();
        for (unsigned g = 0; g < count; ++g) {
            glyphs.push_back({r.face, info[g].codepoint, info[g].cluster, pos[g].x_advance * k,
                              pos[g].x_offset * k, pos[g].y_offset * k});
            if (info[g].cluster < n) {
                advance[info[g].cluster] += pos[g].x_advance * k;
            }
        }
        runGlyphs.emplace_back(firstGlyph, glyphs.size());
    }

    // Greedy wrapping at spaces, in logical order.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> lines;
    std::uint32_t lineStart = 0;
    double pending = 0;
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
        if (wrapWidth > 0 && i > lineStart && pending + word > wrapWidth) {
            lines.emplace_back(lineStart, i);
            lineStart = i;
            pending = 0;
        }
        pending += word + spaces;
        i = k;
    }
    lines.emplace_back(lineStart, static_cast<std::uint32_t>(n));

    for (auto [ls, le] : lines) {
        std::uint32_t te = le;
        while (te > ls && isBreakingSpace(para[te - 1])) {
            --te;
        }
        std::vector<Piece> pieces;
        std::vector<FontFace*> lineFaces;
        for (std::size_t r = 0; r < runs.size(); ++r) {
            if (runs[r].end <= ls || runs[r].start >= te) {
                continue;
            }
            Piece p{runs[r].level, {}};
            for (std::size_t g = runGlyphs[r].first; g < runGlyphs[r].second; ++g) {
                if (glyphs[g].cluster >= ls && glyphs[g].cluster < te) {
                    p.glyphs.push_back(g);
                }
            }
            if (!p.glyphs.empty()) {
                pieces.push_back(std::move(p));
                if (std::find(lineFaces.begin(), lineFaces.end(), runs[r].face) ==
                    lineFaces.end()) {
                    lineFaces.push_back(runs[r].face);
                }
            }
        }
        // Visual order of the runs: from the highest level down to the lowest odd one, reverse
        // every stretch of runs at that level or above.
        int maxLevel = 0, minOdd = 127;
        for (const Piece& p : pieces) {
            maxLevel = std::max(maxLevel, p.level);
            if (p.level & 1) {
                minOdd = std::min(minOdd, p.level);
            }
        }
        for (int lev = maxLevel; lev >= minOdd && lev > 0; --lev) {
            for (std::size_t i = 0; i < pieces.size();) {
                if (pieces[i].level < lev) {
                    ++i;
                    continue;
                }
                std::size_t j = i;
                while (j < pieces.size() && pieces[j].level >= lev) {
                    ++j;
                }
                std::reverse(pieces.begin() + static_cast<std::ptrdiff_t>(i),
                             pieces.begin() + static_cast<std::ptrdiff_t>(j));
                i = j;
            }
        }
        TextLine line;
        line.start = offset + ls;
        line.end = offset + le;
        line.firstGlyph = static_cast<int>(out.glyphs.size());
        double pen = 0;
        for (const Piece& p : pieces) {
            for (std::size_t g : p.glyphs) {
                const Glyph& gl = glyphs[g];
                PlacedGlyph pg;
                pg.face = gl.face;
                pg.glyph = gl.gid;
                pg.x = pen + gl.dx;
                pg.y = -gl.dy;
                pg.cluster = offset + gl.cluster;
                pg.mark = gl.cluster < n && isCombiningMark(para[gl.cluster]);
                out.glyphs.push_back(pg);
                pen += gl.advance;
            }
        }
        line.width = pen;
        line.glyphCount = static_cast<int>(out.glyphs.size()) - line.firstGlyph;
        if (lineFaces.empty()) {
            lineFaces.push_back(chain.front());
        }
        lineMetrics(lineFaces, line);
        out.lines.push_back(line);
    }
}

}  // namespace engine
