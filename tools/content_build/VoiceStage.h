#pragma once
// The voice of the content: every voice script under voice/ becomes recordings in sound/ and,
// for a sound clip, the library text that binds its pieces to frames.
//
//   voice    each segment's recording: a teacher's file from voice/recorded/<name>.wav|.ogg if
//            there is one, else espeak-ng speaking its parts; silence trimmed off both ends.
//            Cached by a hash of the words (or the file's bytes) and the tool settings.
//   layout   the segments' frames (SegmentLayout), keeping the end frames the code fixes;
//            pieces that must fit a fixed frame are padded or sped up, with a note for each.
//   encode   each piece as sound/<name>.ogg, cached by what it was made from.

#include <vector>

#include "tools/content_build/BuildContext.h"
#include "tools/content_build/VoiceScript.h"

namespace contentbuild {

/// Runs the three stages on the scripts of voice/ and `more` (made by an earlier stage, each
/// naming its source as `file`); returns the library files of the sound clips.
std::vector<GeneratedLibraryFile> runVoiceStage(BuildContext& context,
                                                const std::vector<VoiceScript>& more = {});

/// How much faster than spoken a piece may be made to meet a fixed end frame; what is still
/// too long after that is cut off at the end.
constexpr double kMaxSpeedUp = 1.6;
/// The pause between the parts of one segment (an Arabic item and its Urdu explanation).
constexpr double kPartPauseMs = 250;

}  // namespace contentbuild
