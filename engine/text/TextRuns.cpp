#include "engine/text/TextRuns.h"

#include <fribidi.h>
#include <hb.h>

#include <algorithm>

#include "engine/text/CharClass.h"
#include "engine/text/FontFace.h"

namespace engine {

namespace {

bool isVariationSelector(char32_t c) {
    return (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

/// Belongs to the cluster of the character before it.
bool extendsCluster(char32_t c) {
    return isCombiningMark(c) || isJoinControl(c) || isVariationSelector(c);
}

/// Whether a face must have this character for the cluster to be drawn right; joiners and
/// selectors are invisible, and HarfBuzz hides them whether the font has them or not.
bool needsGlyph(char32_t c) {
    return !isJoinControl(c) && !isVariationSelector(c);
}

std::vector<int> bidiLevels(std::u32string_view para) {
    const std::size_t n = para.size();
    const auto* chars = reinterpret_cast<const FriBidiChar*>(para.data());
    const auto len = static_cast<FriBidiStrIndex>(n);
    std::vector<FriBidiCharType> types(n);
    std::vector<FriBidiBracketType> brackets(n);
    std::vector<FriBidiLevel> levels(n, 0);
    fribidi_get_bidi_types(chars, len, types.data());
    fribidi_get_bracket_types(chars, len, types.data(), brackets.data());
    // The paragraph's direction comes from its first strong character.
    FriBidiParType base = FRIBIDI_PAR_ON;
    std::vector<int> out(n, 0);
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), len, &base,
                                            levels.data()) != 0) {
        std::copy(levels.begin(), levels.end(), out.begin());
    }
    return out;
}

/// Common and inherited characters take the script of the text before them (at the start, of
/// the first text with a script), so digits and spaces do not split a run.
std::vector<hb_script_t> scripts(std::u32string_view para) {
    hb_unicode_funcs_t* ufuncs = hb_unicode_funcs_get_default();
    std::vector<hb_script_t> out(para.size(), HB_SCRIPT_INVALID);
    hb_script_t last = HB_SCRIPT_INVALID;
    for (std::size_t i = 0; i < para.size(); ++i) {
        const hb_script_t s = hb_unicode_script(ufuncs, para[i]);
        if (s != HB_SCRIPT_COMMON && s != HB_SCRIPT_INHERITED && s != HB_SCRIPT_UNKNOWN) {
            last = s;
        }
        out[i] = last;
    }
    const auto first =
        std::find_if(out.begin(), out.end(), [](hb_script_t s) { return s != HB_SCRIPT_INVALID; });
    const hb_script_t lead = first != out.end() ? *first : HB_SCRIPT_COMMON;
    for (hb_script_t& s : out) {
        if (s != HB_SCRIPT_INVALID) {
            break;
        }
        s = lead;
    }
    return out;
}

bool covers(const FontFace* face, std::u32string_view cluster) {
    return std::all_of(cluster.begin(), cluster.end(),
                       [face](char32_t c) { return !needsGlyph(c) || face->hasCodepoint(c); });
}

/// A face per character, the same for every character of a cluster.
std::vector<FontFace*> faces(std::u32string_view para, const FontChains& chains,
                             std::vector<char32_t>* missing) {
    const std::size_t n = para.size();
    std::vector<FontFace*> out(n, nullptr);
    FontFace* previous = nullptr;
    for (std::size_t i = 0; i < n;) {
        std::size_t end = i + 1;
        while (end < n && extendsCluster(para[end])) {
            ++end;
        }
        const std::u32string_view cluster = para.substr(i, end - i);
        // A cluster that starts with a mark (its letter lies in an earlier paragraph or there
        // is none) takes its script from the mark.
        const std::vector<FontFace*>& chain =
            isArabicScript(cluster.front()) ? chains.arabic : chains.other;
        FontFace* face = nullptr;
        if (isBreakingSpace(cluster.front()) && previous != nullptr && covers(previous, cluster)) {
            face = previous;  // spaces keep a run whole
        }
        for (std::size_t k = 0; face == nullptr && k < chain.size(); ++k) {
            if (covers(chain[k], cluster)) {
                face = chain[k];
            }
        }
        if (face == nullptr) {
            // No face has the whole cluster: the letter's face, which at least draws it.
            for (std::size_t k = 0; face == nullptr && k < chain.size(); ++k) {
                if (covers(chain[k], cluster.substr(0, 1))) {
                    face = chain[k];
                }
            }
            if (missing != nullptr) {
                for (char32_t c : cluster) {
                    if (needsGlyph(c) && (face == nullptr || !face->hasCodepoint(c))) {
                        missing->push_back(c);
                    }
                }
            }
            if (face == nullptr) {
                face = previous != nullptr ? previous : chain.front();
            }
        }
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(i),
                  out.begin() + static_cast<std::ptrdiff_t>(end), face);
        previous = face;
        i = end;
    }
    return out;
}

}  // namespace

std::vector<TextRun> itemizeParagraph(std::u32string_view para, const FontChains& chains,
                                      std::vector<char32_t>* missing) {
    std::vector<TextRun> runs;
    if (para.empty() || chains.arabic.empty() || chains.other.empty()) {
        return runs;
    }
    const std::vector<int> levels = bidiLevels(para);
    const std::vector<hb_script_t> script = scripts(para);
    const std::vector<FontFace*> face = faces(para, chains, missing);
    for (std::uint32_t i = 0; i < para.size(); ++i) {
        const auto s = static_cast<std::uint32_t>(script[i]);
        if (runs.empty() || runs.back().level != levels[i] || runs.back().face != face[i] ||
            runs.back().script != s) {
            runs.push_back({i, i, levels[i], face[i], s});
        }
        runs.back().end = i + 1;
    }
    return runs;
}

std::vector<std::size_t> visualOrder(const std::vector<int>& levels) {
    std::vector<std::size_t> order(levels.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    int maxLevel = 0, minOdd = 127;
    for (int level : levels) {
        maxLevel = std::max(maxLevel, level);
        if (level & 1) {
            minOdd = std::min(minOdd, level);
        }
    }
    for (int level = maxLevel; level >= minOdd && level > 0; --level) {
        for (std::size_t i = 0; i < order.size();) {
            if (levels[order[i]] < level) {
                ++i;
                continue;
            }
            std::size_t j = i;
            while (j < order.size() && levels[order[j]] >= level) {
                ++j;
            }
            std::reverse(order.begin() + static_cast<std::ptrdiff_t>(i),
                         order.begin() + static_cast<std::ptrdiff_t>(j));
            i = j;
        }
    }
    return order;
}

}  // namespace engine
