#pragma once
// The lesson pages: every pages/pNN.page becomes voice scripts (run by the voice stage with
// those of voice/) and, once the voice has laid out its clips, library/page_NN.lib.
//
//   readPages       parses and checks each page, against the code's classes when known
//   runPagesStage   writes each page's library text (its indicator follows mcSound1's frames)

#include <vector>

#include "tools/content_build/BuildContext.h"
#include "tools/content_build/PageSource.h"
#include "tools/content_build/VoiceScript.h"

namespace contentbuild {

/// The pages of pages/, in name order; a page with a fault is reported and left out.
std::vector<PageSource> readPages(BuildContext& context);

/// The voice scripts of the pages.
std::vector<VoiceScript> pagesVoiceScripts(const std::vector<PageSource>& pages);

/// The library files of the pages; `clips` are the voice stage's sound clip files.
std::vector<GeneratedLibraryFile> runPagesStage(BuildContext& context,
                                                const std::vector<PageSource>& pages,
                                                const std::vector<GeneratedLibraryFile>& clips);

}  // namespace contentbuild
