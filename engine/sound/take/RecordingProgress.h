#pragma once
// How much of the book is in a person's voice: for each page, the recordings that have a
// teacher's take in voice/recorded/ out of all it speaks, the same in all, and which recordings
// still speak with the synthesiser. The studio shows it; `lumivara_content_build
// --recording-report` prints it.

#include <set>
#include <string>
#include <vector>

#include "engine/sound/take/RecordingPlan.h"

namespace engine {

/// The recordings of one lesson page, or of one voice script that is not on a lesson page.
struct RecordingGroup {
    /// The book page; 0 for a group that is not a lesson page.
    int page = 0;
    /// "page 18", or the voice script's file for a group that is not a lesson page.
    std::string title;
    int recorded = 0;
    int total = 0;
    /// The names still synthesised, in plan order.
    std::vector<std::string> synthesised;
};

struct RecordingProgress {
    /// Lesson pages by page number first, then the other groups by source file.
    std::vector<RecordingGroup> groups;
    int recorded = 0;
    int total = 0;
    /// Takes in voice/recorded/ that no planned recording is named after (a misspelt name).
    std::vector<std::string> unmatched;
};

/// The names of the takes in `folder`: the stems of its *.wav and *.ogg files (empty when the
/// folder does not exist).
std::set<std::string> recordedTakeNames(const std::string& folder);

RecordingProgress recordingProgress(const std::vector<PlannedRecording>& plan,
                                    const std::set<std::string>& recorded);

/// The report as printed lines: one per group ("page 18: 3 of 12 recorded"), then the total,
/// then, with `listSynthesised`, the names still synthesised under each group.
std::vector<std::string> recordingReportLines(const RecordingProgress& progress,
                                              bool listSynthesised);

}  // namespace engine
