#pragma once
// A clip whose recording is cut into labelled segments. Its only logic is the start rule on
// frame 1 and an end rule on each end frame; the recording itself is bound to the frames by the
// engine, so stopping the clip or moving its playhead is what ends a segment.

#include <string>
#include <vector>

#include "app/timeline/sound/SoundClipRules.h"
#include "engine/display/Clip.h"
#include "engine/library/ClassRegistry.h"

namespace lumivara {

class SegmentedSoundClip : public engine::Clip {
  public:
    explicit SegmentedSoundClip(const SoundClipRecord& record);

    const SoundClipRecord& record() const { return record_; }
    const std::vector<int>& endFrames() const { return endFrames_; }

    /// The end frames: the fixed list where the code fixes them, else the symbol's
    /// `data endFrames` line. Empty (with a log line) when neither gives a usable list.
    static std::vector<int> resolveEndFrames(const SoundClipRecord& record,
                                             const engine::Timeline* timeline);

  private:
    void applyStartRule();
    void applyEndRule(EndRule rule);
    void playAgain();
    static bool bookShowsGamePage();

    const SoundClipRecord& record_;
    std::vector<int> endFrames_;
};

/// Registers the sound clip class `className` (one of soundClipRecords()) with its needs table.
/// False, with a log line, for a name that has no record.
bool registerSoundClipClass(engine::ClassRegistry& registry, const std::string& className);

}  // namespace lumivara
