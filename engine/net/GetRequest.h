#pragma once
// A GET request: a base address and query pairs, each key and value percent-encoded
// (PercentEncoding.h), joined as `key=value` with `&` and appended to the base with `?`, or with
// `&` when the base already has a query. A fragment (`#...`) in the base stays at the end.
// The pairs keep the order they were added in.
//
//   GetRequest("https://example.com/cgi-bin/webscr").add("cmd", "_s-xclick")
//       .add("os0", "10 USD").url()
//   == "https://example.com/cgi-bin/webscr?cmd=_s-xclick&os0=10%20USD"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class GetRequest {
  public:
    explicit GetRequest(std::string base) : base_(std::move(base)) {}

    /// Adds one query pair; returns the request so that calls can be chained.
    GetRequest& add(std::string_view key, std::string_view value);

    /// The full address to open.
    std::string url() const;

    const std::string& base() const { return base_; }
    const std::vector<std::pair<std::string, std::string>>& pairs() const { return pairs_; }

  private:
    std::string base_;
    std::vector<std::pair<std::string, std::string>> pairs_;
};

}  // namespace engine
