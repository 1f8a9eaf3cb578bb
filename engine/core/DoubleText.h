#pragma once
// Doubles to and from text exactly as std::from_chars and std::to_chars do in their plain forms,
// for standard libraries that have them for integers only (the browser build's among them).
//
// parseDouble: no leading space or '+', no hexadecimal, '.' whatever the user's locale; a number
// too large or too small for a double is out of range and leaves `value` alone.
// formatDouble: the shortest text that reads back as the same double, in fixed or scientific
// notation, whichever is shorter (fixed on a tie).

#include <charconv>

namespace engine {

std::from_chars_result parseDouble(const char* first, const char* last, double& value);
std::to_chars_result formatDouble(char* first, char* last, double value);

}  // namespace engine
