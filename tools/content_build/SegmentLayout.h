#pragma once
// Where the segments of a sound clip go on its timeline.
//
// A segment runs from its label frame L to its end frame E: playing from the label, the clip
// sounds frames L .. E-1 and stops on E, of which nothing is heard. So a piece of n frames that
// starts on its label ends exactly on its end frame when E = L + n: no silence after the tap, none
// before the stop (less than one frame, 33 ms, where the recording ends inside its last frame).
// The next label comes one frame after an end frame at the earliest; frames between an end frame
// and the next label are never played.
//
// End frames the code fixes are kept exactly. A segment ending on a fixed frame is moved so that
// its voice ends there (the frames before its label stay unplayed). Only when the segments up to
// a fixed frame do not fit before it are they shortened, all in the same proportion; and only a
// segment whose start is pinned too (a lead-in on frame 1, a segment played from frame 2) is
// padded, with silence after the voice, to reach its fixed end frame.

#include <optional>
#include <string>
#include <vector>

namespace contentbuild {

struct LayoutRules {
    /// 0: the first segment is placed like any other (never before frame 2, which leaves frame 1
    /// to the clip's start rule); 1 or 2: it starts on that frame.
    int firstSegmentFrom = 0;
    /// Per segment, the end frame the code fixes, if any. Empty: none fixed.
    std::vector<std::optional<int>> fixedEnds;
};

struct PlacedSegment {
    enum class Fit { Natural, Padded, Shortened };
    int startFrame = 0;  // the label frame, where the piece's first sample plays
    int endFrame = 0;
    /// The length the piece is made to: its own, or (fitted) endFrame - startFrame frames.
    int pieceFrames = 0;
    Fit fit = Fit::Natural;
};

struct ClipLayout {
    std::vector<PlacedSegment> segments;
    /// The clip's frame count: its last end frame.
    int totalFrames = 0;
    /// Fixed end frames that could not be met (too close together to hold their segments).
    std::vector<std::string> problems;
};

/// Lays out segments whose pieces are `naturalFrames[i]` frames long (each at least 1).
ClipLayout layOutSegments(const std::vector<int>& naturalFrames, const LayoutRules& rules);

/// The rules for a clip whose code declares `count` end frames with these fixed frames (all of
/// them) or, with `fixedAll` empty, only the first and the last. A segment count that differs
/// from `count` fixes nothing: the end frames then follow the recordings (and the validator
/// reports the mismatch).
LayoutRules rulesFor(std::size_t segments, int count, int first, int last,
                     const std::vector<int>& fixedAll, int firstSegmentFrom);

}  // namespace contentbuild
