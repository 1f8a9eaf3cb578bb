/*
 * Draws numbers from the current runtime's random source.
 */
#include "app/utils/Utils.h"

#include <cmath>

#include "engine/runtime/Runtime.h"

namespace lumivara {

int Utils::randomRange(int min, int max) {
    const double r = random();
    // For 3 to 5, r = 0.7 gives floor(2.1) + 3 = 5.
    return static_cast<int>(std::floor(r * (max - min + 1))) + min;
}

double Utils::random() {
    return engine::Runtime::current().random().next();
}

}  // namespace lumivara
