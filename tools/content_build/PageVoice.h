#pragma once
// The voice scripts of a lesson page: one sound clip per sound section, symbol pNN_ELEMENT
// driven by the section's class. Items, notes and segments are the numbered segments _1, _2,
// ... in written order, the heading is _takhti1_head where it is written, and a lead-in is the
// first segment, unlabelled, from frame 2 (so a tap that plays the clip from frame 2 hears it
// whole). The scripts then go through the voice stage like those of voice/.

#include <vector>

#include "tools/content_build/PageSource.h"
#include "tools/content_build/VoiceScript.h"

namespace contentbuild {

std::vector<VoiceScript> pageVoiceScripts(const PageSource& page);

}  // namespace contentbuild
