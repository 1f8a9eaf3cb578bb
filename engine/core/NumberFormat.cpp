/*
 * Prints a double with three fixed decimals, then trims it: 2.500 ends as 2.5, and 3.000 drops its
 * point too.
 */
#include "engine/core/NumberFormat.h"

#include <cmath>
#include <cstdio>

namespace engine {

std::string formatNumber(double v) {
    if (!std::isfinite(v)) {
        return std::isnan(v) ? "NaN" : (v > 0 ? "Infinity" : "-Infinity");
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') {
        s.pop_back();
    }
    if (!s.empty() && s.back() == '.') {
        s.pop_back();
    }
    // -0.0004 arrives here as "-0".
    return s == "-0" ? "0" : s;
}

}  // namespace engine
