/*
 * Checks the length first, then each byte against explicit ASCII ranges, so the answer does not
 * depend on the locale.
 */
#include "engine/store/StoreName.h"

namespace engine {

bool isValidStoreName(std::string_view name) {
    if (name.empty() || name.size() > kMaxStoreNameLength) {
        return false;
    }
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                  c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace engine
