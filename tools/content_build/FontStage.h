#pragma once
// Fonts: the faces of the families the content draws with (Amiri, Scheherazade, Noto Nastaliq
// Urdu, DejaVu Sans) are copied from their Debian packages into fonts/, so the built content
// carries its own and a phone build can ship them. Each is found where fontconfig (fc-list)
// says it is, or in the packages' usual folders.

#include "tools/content_build/BuildContext.h"

namespace contentbuild {

void runFontStage(BuildContext& context);

}  // namespace contentbuild
