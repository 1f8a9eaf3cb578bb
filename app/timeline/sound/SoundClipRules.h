#pragma once
// The rules a sound clip carries: what it does on frame 1, and what it does on each end frame.
// A segment runs from its label to the first end frame at or after it; the end rule then decides
// whether the segment plays again from the label in FRAME_STR.

#include <string>
#include <vector>

#include "engine/library/ClassNeeds.h"

namespace lumivara {

enum class StartRule {
    Still,     // stop on frame 1 until something plays the clip
    LeadIn,    // play from frame 1 to the first end frame as soon as shown
    Alphabet,  // stop on frame 1 and silence every sound playing
};

enum class EndRule {
    PlainStop,
    PlainLoop,      // again while LOOPING
    StopAllLoop,    // while LOOPING: stop all sound, then again
    GameAwareLoop,  // again while LOOPING, unless the book shows the game page
    AlphabetLoop,   // while LOOPING: stop all sound, then again unless on the game page
};

/// One sound clip class: its rules and the layout of its end frames. End frames the code fixes
/// are listed in full; the others come with the recordings (`data endFrames` of the symbol) and
/// only their count, first and last are fixed.
struct SoundClipRecord {
    std::string className;
    StartRule start = StartRule::Still;
    EndRule rule = EndRule::PlainLoop;
    int endFrameCount = 0;
    int firstEndFrame = 0;
    int lastEndFrame = 0;
    /// End frames (1-based position among them) whose rule differs from `rule`.
    std::vector<std::pair<int, EndRule>> exceptions;
    std::vector<int> fixedEndFrames;

    /// The rule of the `index`-th end frame (1-based): a lead-in's first is always a plain stop.
    EndRule ruleOf(int index) const;
    engine::ClassNeeds needs() const;
};

/// Every sound clip class of the primer.
const std::vector<SoundClipRecord>& soundClipRecords();
const SoundClipRecord* findSoundClipRecord(const std::string& className);

}  // namespace lumivara
