#pragma once
// A text as a JSON string literal: quotes, backslashes and control characters escaped, UTF-8
// passed through as it is. The store's files and the automation's tree dump both use it.

#include <string>

namespace engine {

void appendJsonString(std::string& out, const std::string& s);

}  // namespace engine
