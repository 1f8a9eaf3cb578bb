#pragma once
// Percent-encoding of text for a URL's query or a mailto: header (RFC 3986): the unreserved
// characters A-Z a-z 0-9 - . _ ~ stay as they are, every other byte of the UTF-8 text becomes
// %XX with upper-case hex digits. A space is %20 (never "+", which some servers would keep as a
// plus sign), so "10 USD" becomes "10%20USD" and "a&b=c" becomes "a%26b%3Dc".

#include <string>
#include <string_view>

namespace engine {

/// The percent-encoded form of `text`, safe to put anywhere in a query or a mailto: address.
std::string percentEncode(std::string_view text);

/// Like percentEncode, but also keeps the bytes listed in `keep` (e.g. "@" for a mail address).
std::string percentEncodeKeeping(std::string_view text, std::string_view keep);

}  // namespace engine
