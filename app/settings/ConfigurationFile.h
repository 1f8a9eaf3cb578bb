#pragma once
// The shipped configuration file: one `KEY = value` a line, `#` comments. Each known key is
// checked against the form its value must have; a missing file, a line that cannot be read, an
// unknown key or a value of the wrong form writes one log line naming the key and keeps the
// built-in default, so the app always starts.

#include <string>

#include "app/Constants.h"

namespace lumivara {

ConfigurationValues readConfigurationFile(const std::string& path);
/// The same, from text already read; `source` names it in log lines.
ConfigurationValues parseConfiguration(const std::string& text, const std::string& source);

}  // namespace lumivara
