#pragma once
// Where the installation's files are.

#include <string>

namespace engine {

/// The folder holding the running executable, or "." if it cannot be found.
std::string executableFolder();
/// The content folder of an installation: "content" beside the executable's folder (the build
/// puts the binary in build/app/ and the content in build/content/), else beside the binary.
std::string defaultContentFolder();

}  // namespace engine
