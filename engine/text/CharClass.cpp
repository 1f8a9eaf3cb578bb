/*
 * Sorts single code points into the classes the text layout works with, by fixed ranges or, for
 * combining marks, by the general category HarfBuzz reports. The functions keep no state of their
 * own and need no font.
 */
#include "engine/text/CharClass.h"

#include <hb.h>

namespace engine {

bool isCombiningMark(char32_t c) {
    if (c < 0x300) {
        return false;  // nothing below the combining diacritics block is a mark
    }
    const hb_unicode_general_category_t cat =
        hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
    return cat == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           cat == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
           cat == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

bool isColouredMark(char32_t c) {
    return (c >= 0x06D6 && c <= 0x06ED) || isCombiningMark(c);
}

bool isJoinControl(char32_t c) {
    return c == 0x200C || c == 0x200D;
}

bool isDefaultIgnorable(char32_t c) {
    struct Range {
        char32_t first, last;
    };
    static constexpr Range kRanges[] = {
        {0x00AD, 0x00AD},   {0x034F, 0x034F}, {0x061C, 0x061C},   {0x115F, 0x1160},
        {0x17B4, 0x17B5},   {0x180B, 0x180F}, {0x200B, 0x200F},   {0x202A, 0x202E},
        {0x2060, 0x206F},   {0x3164, 0x3164}, {0xFE00, 0xFE0F},   {0xFEFF, 0xFEFF},
        {0xFFA0, 0xFFA0},   {0xFFF0, 0xFFF8}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A},
        {0xE0000, 0xE0FFF},
    };
    // The lowest range starts at U+00AD, so ASCII skips the table; a new range below that needs
    // this limit lowered too.
    if (c < 0xAD) {
        return false;
    }
    for (const Range& r : kRanges) {
        if (c >= r.first && c <= r.last) {
            return true;
        }
    }
    return false;
}

bool isBreakingSpace(char32_t c) {
    // U+3000 is the ideographic space. The no-break space U+00A0 gives false, so no line breaks
    // after it.
    return c == U' ' || c == U'\t' || c == 0x3000;
}

bool isArabicScript(char32_t c) {
    // The presentation forms stop at U+FEFC, which keeps U+FEFF, the byte order mark, out.
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
           (c >= 0x0870 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFC) || (c >= 0x10EC0 && c <= 0x10EFF) ||
           (c >= 0x1EE00 && c <= 0x1EEFF);
}

}  // namespace engine
