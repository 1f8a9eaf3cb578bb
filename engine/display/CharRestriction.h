#pragma once
// Which characters an input field accepts, written as ranges: "0-9", "A-Za-z", "^ab" (all but a
// and b), "\-" for a literal hyphen. An empty restriction accepts everything.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class CharRestriction {
  public:
    CharRestriction() = default;
    explicit CharRestriction(std::string_view pattern);

    bool accepts(char32_t c) const;
    const std::string& pattern() const { return pattern_; }
    bool empty() const { return pattern_.empty(); }

  private:
    struct Range {
        char32_t from;
        char32_t to;
        bool allow;
    };
    std::string pattern_;
    std::vector<Range> ranges_;
    bool anyAllow_ = false;
};

/// Decodes UTF-8 into code points; invalid bytes become U+FFFD.
std::u32string decodeUtf8(std::string_view text);
std::string encodeUtf8(std::u32string_view text);
void appendUtf8(std::string& out, char32_t c);

}  // namespace engine
