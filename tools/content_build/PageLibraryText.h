#pragma once
// The library text of a lesson page, library/page_NN.lib: the controller symbol pNN_lesson (its
// card, header band, title, instruction, named buttons, icon, indicator and the container with
// its item buttons or pictures), the subtitle's caption added to the mcSubTitle sound clip, the
// intro clip, and an `extend mcCon_24 before mcBookMe` that places all of them on frame NN.

#include <string>
#include <vector>

#include "engine/library/SymbolDef.h"
#include "tools/content_build/PageSource.h"
#include "tools/content_build/TextInk.h"

namespace contentbuild {

/// The page's drawing area: 750 wide, 1024 high where the page does not scroll.
constexpr double kPageWidth = 750;
constexpr double kPageHeight = 1024;
/// What a long page keeps empty below its card (the navigation bar covers the stage's bottom).
constexpr double kLongPageMargin = 330;

/// `mainClip` is the built mcSound1 symbol (its labels and end frames), needed for the
/// indicator; null when the page has none. Faults go to `errors` as "FILE:LINE: fault".
std::string pageLibraryText(const PageSource& page, const engine::SymbolDef* mainClip, TextInk& ink,
                            std::vector<std::string>& errors);

}  // namespace contentbuild
