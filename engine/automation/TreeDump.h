#pragma once
// The display tree as one line of JSON, for the automation's `tree`.

#include <string>

#include "engine/core/NumberFormat.h"
#include "engine/display/DisplayObject.h"

namespace engine {

/// Each object: name, kind, class, frame, label (clips), visible, alpha, x, y, width, height,
/// text (text fields), children (containers).
std::string dumpTree(const DisplayObject& object);

/// A JSON string literal.
std::string jsonString(const std::string& s);

}  // namespace engine
