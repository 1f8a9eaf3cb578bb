#pragma once
// Pictures: every art/<name>.svg becomes art/<name>.png at its own size (one pixel per layout
// unit) and art/<name>@2x.png at twice that. The library names the 1x file
// (`bitmap - src=art/<name>.png`); a renderer drawing more than one device pixel per layout unit
// takes the @2x file beside it and draws it at the 1x size.

#include "tools/content_build/BuildContext.h"

namespace contentbuild {

void runArtStage(BuildContext& context);

/// The zooms each picture is made at, with the suffix of their file names.
struct ArtSize {
    int zoom;
    const char* suffix;
};
inline constexpr ArtSize kArtSizes[] = {{1, ""}, {2, "@2x"}};

}  // namespace contentbuild
