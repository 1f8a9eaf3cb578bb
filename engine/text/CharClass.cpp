#include "engine/text/CharClass.h"

#include <hb.h>

namespace engine {

bool isCombiningMark(char32_t c) {
    const hb_unicode_general_category_t cat =
        hb_unicode_general_category(hb_unicode_funcs_get_default(), c);
    return cat == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
           cat == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

bool isBreakingSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

}  // namespace engine
