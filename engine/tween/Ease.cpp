/*
 * Computes each curve as a closed formula of progress, with no state.
 */
#include "engine/tween/Ease.h"

#include <cmath>
#include <numbers>

namespace engine::ease {

double linear(double t) {
    return t;
}

double quadOut(double t) {
    return -t * (t - 2);
}

double expoOut(double t) {
    // Without the pin the curve would end at 1 - 2^-10, about 0.999.
    return t >= 1 ? 1 : 1 - std::pow(2, -10 * t);
}

double elasticIn(double t) {
    if (t <= 0 || t >= 1) {
        return t <= 0 ? 0 : 1;
    }
    const double period = 0.3;
    // A quarter period of shift makes the sine -1 at t = 1, so the curve meets 1 there.
    const double s = period / 4;
    const double u = t - 1;
    return -(std::pow(2, 10 * u) * std::sin((u - s) * (2 * std::numbers::pi) / period));
}

}  // namespace engine::ease
