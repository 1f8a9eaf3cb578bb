#pragma once
// Text from outside (a file's bytes, a key, a name) made safe to put in a log line: control
// characters, C1 controls and bytes that are not UTF-8 are shown as \xNN escapes, so that a line
// stays one line and no escape sequence reaches a terminal. Everything else, Arabic and Urdu
// included, is kept as it is.

#include <string>
#include <string_view>

namespace engine {

std::string printableForLog(std::string_view text);

}  // namespace engine
