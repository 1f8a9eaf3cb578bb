#pragma once
// Where the studio writes accepted takes: SOURCE/voice/recorded/, SOURCE being the authored
// content folder the content build reads (the clone's content/, not the built one the app
// plays from), so that the next build puts the takes in the app.

#include <string>

namespace lumivara::studio {

/// The content/ folder of the source tree this program was built from, when it is still there
/// (it holds pages/); empty otherwise, as for a copy installed elsewhere.
std::string defaultSourceFolder();

/// SOURCE/voice/recorded: the folder the content build takes recorded voices from.
std::string recordedFolder(const std::string& sourceFolder);

}  // namespace lumivara::studio
