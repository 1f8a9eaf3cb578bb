#pragma once
// The content hash the build's cache is keyed by: 64-bit FNV-1a over everything that decides an
// output (its input bytes and the tool settings that shape it). Each field is length-prefixed, so
// ("ab", "c") and ("a", "bc") hash apart.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace contentbuild {

class ContentHash {
  public:
    ContentHash& add(std::string_view field);
    ContentHash& add(std::int64_t number);
    ContentHash& addBytes(const void* data, std::size_t size);
    /// Adds the file's bytes; false (and a marker for "missing") when it cannot be read.
    bool addFile(const std::string& path);

    std::uint64_t value() const { return state_; }
    /// Sixteen lower-case hex digits.
    std::string hex() const;

  private:
    void mix(const void* data, std::size_t size);
    std::uint64_t state_ = 0xcbf29ce484222325ull;
};

}  // namespace contentbuild
