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

bool isBreakingSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

bool isArabicScript(char32_t c) {
    return (c >= 0x0600 && c <= 0x06FF) || (c >= 0x0750 && c <= 0x077F) ||
           (c >= 0x0870 && c <= 0x08FF) || (c >= 0xFB50 && c <= 0xFDFF) ||
           (c >= 0xFE70 && c <= 0xFEFC) || (c >= 0x10EC0 && c <= 0x10EFF) ||
           (c >= 0x1EE00 && c <= 0x1EEFF);
}

}  // namespace engine
