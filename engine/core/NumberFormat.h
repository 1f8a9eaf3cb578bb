#pragma once
// Numbers as the engine prints them for people and scripts (the automation's `get`, `tree`,
// event descriptions): decimal, at most three decimals, no trailing zeros, "-0" as "0", and
// NaN / Infinity / -Infinity spelled as JSON-minded readers expect.

#include <string>

namespace engine {

std::string formatNumber(double v);

}  // namespace engine
