#pragma once
// The library text of a sound clip made from its voice script: its frames, segment labels,
// recording pieces at their frame positions and end frames (docs/LIBRARY_FORMAT.md).

#include <string>
#include <vector>

#include "tools/content_build/SegmentLayout.h"
#include "tools/content_build/VoiceScript.h"

namespace contentbuild {

std::string soundClipText(const VoiceScript& script, const ClipLayout& layout);

}  // namespace contentbuild
