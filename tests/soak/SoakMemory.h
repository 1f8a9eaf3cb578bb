#pragma once
// Bytes the program has allocated and not freed: the sanitizer's own count under
// AddressSanitizer (its quarantine would make the resident size meaningless), else malloc's.

#include <cstddef>

namespace soak {

std::size_t allocatedBytes();

}  // namespace soak
