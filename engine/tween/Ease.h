#pragma once
// Ease curves: progress 0..1 in, eased progress out (which may overshoot for elastic).

#include <functional>

namespace engine {

using Ease = std::function<double(double)>;

namespace ease {
double linear(double t);
/// The default: a quadratic ease-out.
double quadOut(double t);
double expoOut(double t);
double elasticIn(double t);
}  // namespace ease

}  // namespace engine
