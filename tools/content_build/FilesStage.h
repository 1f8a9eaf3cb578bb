#pragma once
// Files the app reads as they are: everything under config/ (the shipping settings) and
// self_advert/ (the more-apps list and its logos) is copied to the built content, keeping its
// folders.

#include "tools/content_build/BuildContext.h"

namespace contentbuild {

void runFilesStage(BuildContext& context);

}  // namespace contentbuild
