#pragma once
// Every text of the built library must be drawable by the fonts the built content ships: each
// character by the text's font or a face of its fallback chain, as the app's layout would pick
// it (a mark by the face of its letter). A character no face has would show as a box on a phone
// that has only the shipped fonts, so it fails the build. Characters the layout never draws
// (joiners, direction marks, variation selectors, control characters) need no glyph; spaces
// and tatweel are checked like any other character, and every shipped face has them.

#include <string>
#include <vector>

#include "tools/content_build/BuildContext.h"

namespace contentbuild {

/// One line per character a text cannot draw, in file, line and text order:
/// `library/FILE:LINE: symbol NAME: text "..." has U+XXXX (NAME) that font=F cannot draw`.
/// `libraryFolder` holds the *.lib files; the fonts are those of `fontsFolder` alone.
std::vector<std::string> findUndrawableText(const std::string& libraryFolder,
                                            const std::string& fontsFolder);

/// Checks the built library/ against the built fonts/ once every stage has written its files;
/// each problem is a build error. Skipped when the build copies no fonts.
void runTextCoverageCheck(BuildContext& context);

}  // namespace contentbuild
