#pragma once
// The display tree as one line of JSON, for the automation's `tree`.

#include <string>

#include "engine/display/DisplayObject.h"

namespace engine {

/// Each object: name, kind, class, frame, label (clips), visible, alpha, x, y, width, height,
/// text (text fields), children (containers).
std::string dumpTree(const DisplayObject& object);

/// Numbers as the automation prints them: decimal, at most three decimals, no trailing zeros.
std::string formatNumber(double v);
/// A JSON string literal.
std::string jsonString(const std::string& s);

}  // namespace engine
