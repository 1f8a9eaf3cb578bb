#pragma once
// A mailto: address (RFC 6068) for a mail draft: the recipients after "mailto:", then subject,
// body, cc and bcc as query fields, each left out when empty. Every field is percent-encoded
// (PercentEncoding.h): a space is %20, "&" and "=" cannot start a field of their own, non-ASCII
// text is its UTF-8 bytes; only "@" and the "," between addresses stay as they are. Line breaks
// in the body are sent as CR LF (%0D%0A), as RFC 6068 asks.

#include <string>

#include "engine/services/MailComposer.h"

namespace engine {

std::string mailtoAddress(const MailDraft& draft);

}  // namespace engine
