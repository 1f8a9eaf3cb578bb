#pragma once
// The symbol library: the authored library/*.lib files and the sound clips made from voice
// scripts are written to library/ of the built content, which then must load as a whole (the
// same checks the app makes at start). library/ belongs to the build: any other .lib file found
// there is removed, so the app never loads a stale symbol.

#include <vector>

#include "tools/content_build/BuildContext.h"

namespace contentbuild {

void runLibraryStage(BuildContext& context, const std::vector<GeneratedLibraryFile>& generated);

}  // namespace contentbuild
