#pragma once
// Which addresses the app may hand to the platform's URL opener. Only the schemes the app uses
// are let through: https, http, mailto and the app stores' own (market, itms-apps, itms-appss).
// Everything else is refused: javascript:, file:, data:, intent:, an address without a scheme,
// and any address holding a space or a control character (which could split or hide part of it
// on its way to the platform).

#include <string>
#include <string_view>

namespace engine {

/// The address's scheme in lower case ("https"), or "" when it has no valid scheme.
std::string urlScheme(std::string_view url);

/// True when `url` may be opened. Otherwise false, and `reason` (when given) says why.
bool isOpenableUrl(std::string_view url, std::string* reason = nullptr);

}  // namespace engine
