#pragma once
// Store names become file names, so they are checked against a strict pattern before any path is
// built from them: 1 to kMaxStoreNameLength characters, each an ASCII letter, digit, `_` or `-`.
// That rules out separators, `..`, dots (no hidden files or extensions), spaces, control and
// non-ASCII characters, and names that a file system might treat specially.

#include <cstddef>
#include <string_view>

namespace engine {

constexpr std::size_t kMaxStoreNameLength = 64;

/// True when `name` may be used as a store name.
bool isValidStoreName(std::string_view name);

}  // namespace engine
