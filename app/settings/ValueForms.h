#pragma once
// The forms configuration values must have. Each check is strict: a value that passes can be put
// into an address or a request without changing what it means.

#include <string_view>

namespace lumivara::forms {

/// One or more decimal digits.
bool isDecimalDigits(std::string_view s);
/// A dotted reverse-domain name such as "org.example.app": two or more segments of letters,
/// digits and '_', each starting with a letter.
bool isReverseDomainName(std::string_view s);
/// A host name: dot-separated labels of letters, digits and '-', not starting or ending in '-'.
bool isHostName(std::string_view s);
/// An https address with a valid host and no spaces or control characters.
bool isHttpsAddress(std::string_view s);
/// local@host with a plain local part (letters, digits and . _ % + -).
bool isEmailAddress(std::string_view s);
/// Exactly 13 upper-case letters or digits.
bool isHostedButtonId(std::string_view s);
/// One line of 1 to 64 bytes of text, without control characters.
bool isPlainLine(std::string_view s);
/// An IBAN as printed without spaces: two upper-case letters, two digits, then 11 to 30
/// upper-case letters or digits.
bool isIban(std::string_view s);

}  // namespace lumivara::forms
