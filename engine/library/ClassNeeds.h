#pragma once
// What a timeline class expects of the symbol it drives: the elements it reaches by name, the
// labels it jumps to, the sound assets it plays and, for sound clips, the layout of their end
// frames. Each class declares this table next to itself; the content validator checks the built
// library against every table, so a page cannot silently break the code that drives it.

#include <optional>
#include <string>
#include <vector>

namespace engine {

struct SoundClipLayout {
    int endFrameCount = 0;
    int firstEndFrame = 0;
    int lastEndFrame = 0;
    /// Every end frame, for the classes whose frames the code fixes; empty otherwise.
    std::vector<int> fixedEndFrames;
};

struct ClassNeeds {
    /// Paths of elements below the symbol ("clip.mcChaptersBtn"); a leading '?' marks one the
    /// class tests for and skips when absent.
    std::vector<std::string> elements;
    /// Frame labels the class shows or plays from.
    std::vector<std::string> labels;
    /// Sound assets the class plays by name.
    std::vector<std::string> soundAssets;
    /// At least this many frames.
    int minFrames = 0;
    std::optional<SoundClipLayout> soundClip;
};

}  // namespace engine
