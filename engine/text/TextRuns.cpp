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

/// Whether a face must have this character for the cluster to be drawn right.
bool needsGlyph(char32_t c) {
    return !isDefaultIgnorable(c);
}

bool covers(const FontFace* face, std::u32string_view cluster) {
    return std::all_of(cluster.begin(), cluster.end(),
                       [face](char32_t c) { return !needsGlyph(c) || face->hasCodepoint(c); });
}

}  // namespace

static_assert(sizeof(FriBidiCharType) == sizeof(std::uint32_t));
static_assert(sizeof(FriBidiBracketType) == sizeof(std::uint32_t));
static_assert(sizeof(FriBidiLevel) == sizeof(std::int8_t));

void ParagraphItemizer::bidiLevels(std::u32string_view para) {
    const std::size_t n = para.size();
    const auto* chars = reinterpret_cast<const FriBidiChar*>(para.data());
    const auto len = static_cast<FriBidiStrIndex>(n);
    types_.resize(n);
    auto* types = reinterpret_cast<FriBidiCharType*>(types_.data());
    fribidi_get_bidi_types(chars, len, types);
    levels_.assign(n, 0);
    // Text of one direction only, with nothing that could open a run of the other (the usual
    // case: a line of Arabic, or of Latin), comes out at one level without the full algorithm.
    bool rtl = false, ltr = false, other = false, arabicNumber = false;
    for (std::size_t i = 0; i < n; ++i) {
        arabicNumber = arabicNumber || types[i] == FRIBIDI_TYPE_AN;
        switch (types[i]) {
            case FRIBIDI_TYPE_RTL:
            case FRIBIDI_TYPE_AL:
                rtl = true;
                break;
            case FRIBIDI_TYPE_LTR:
            case FRIBIDI_TYPE_EN:
                ltr = true;
                break;
            case FRIBIDI_TYPE_NSM:
            case FRIBIDI_TYPE_WS:
            case FRIBIDI_TYPE_ON:
            case FRIBIDI_TYPE_CS:
            case FRIBIDI_TYPE_ES:
            case FRIBIDI_TYPE_ET:
            case FRIBIDI_TYPE_BN:
            case FRIBIDI_TYPE_SS:
                break;
            default:
                other = true;  // Arabic numbers, explicit embeddings and isolates, separators
        }
    }
    if (!other && !(rtl && ltr)) {
        std::fill(levels_.begin(), levels_.end(), rtl ? 1 : 0);
        return;
    }
    brackets_.resize(n);
    fribidiLevels_.assign(n, 0);
    auto* brackets = reinterpret_cast<FriBidiBracketType*>(brackets_.data());
    fribidi_get_bracket_types(chars, len, types, brackets);
    // The paragraph's direction comes from its first strong character. Without one, Arabic
    // numbers (Arabic-Indic digits, the verse-end sign) make it right to left: a verse end
    // standing alone then keeps its Urdu digits at its own level, in one run with the sign that
    // encloses them, rather than splitting them off as left-to-right text.
    FriBidiParType base = arabicNumber ? FRIBIDI_PAR_WRTL : FRIBIDI_PAR_ON;
    if (fribidi_get_par_embedding_levels_ex(
            types, brackets, len, &base, reinterpret_cast<FriBidiLevel*>(fribidiLevels_.data())) !=
        0) {
        std::copy(fribidiLevels_.begin(), fribidiLevels_.end(), levels_.begin());
    }
}

void ParagraphItemizer::scripts(std::u32string_view para) {
    // Common and inherited characters take the script of the text before them (at the start,
    // of the first text with a script), so digits and spaces do not split a run.
    hb_unicode_funcs_t* ufuncs = hb_unicode_funcs_get_default();
    scripts_.assign(para.size(), HB_SCRIPT_INVALID);
    std::uint32_t last = HB_SCRIPT_INVALID;
    for (std::size_t i = 0; i < para.size(); ++i) {
        const hb_script_t s = hb_unicode_script(ufuncs, para[i]);
        if (s != HB_SCRIPT_COMMON && s != HB_SCRIPT_INHERITED && s != HB_SCRIPT_UNKNOWN) {
            last = s;
        }
        scripts_[i] = last;
    }
    const auto first = std::find_if(scripts_.begin(), scripts_.end(),
                                    [](std::uint32_t s) { return s != HB_SCRIPT_INVALID; });
    const std::uint32_t lead =
        first != scripts_.end() ? *first : static_cast<std::uint32_t>(HB_SCRIPT_COMMON);
    for (std::uint32_t& s : scripts_) {
        if (s != HB_SCRIPT_INVALID) {
            break;
        }
        s = lead;
    }
}

void ParagraphItemizer::faces(std::u32string_view para, const FontChains& chains,
                              std::vector<char32_t>* missing) {
    const std::size_t n = para.size();
    faces_.assign(n, nullptr);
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
        std::fill(faces_.begin() + static_cast<std::ptrdiff_t>(i),
                  faces_.begin() + static_cast<std::ptrdiff_t>(end), face);
        previous = face;
        i = end;
    }
}

const std::vector<TextRun>& ParagraphItemizer::itemize(std::u32string_view para,
                                                       const FontChains& chains,
                                                       std::vector<char32_t>* missing) {
    runs_.clear();
    if (para.empty() || chains.arabic.empty() || chains.other.empty()) {
        return runs_;
    }
    bidiLevels(para);
    scripts(para);
    faces(para, chains, missing);
    for (std::uint32_t i = 0; i < para.size(); ++i) {
        if (runs_.empty() || runs_.back().level != levels_[i] || runs_.back().face != faces_[i] ||
            runs_.back().script != scripts_[i]) {
            runs_.push_back({i, i, levels_[i], faces_[i], scripts_[i]});
        }
        runs_.back().end = i + 1;
    }
    return runs_;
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
