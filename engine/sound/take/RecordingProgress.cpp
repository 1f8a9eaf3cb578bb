/*
 * Measures how much of a recording plan has a take on disk and words the result as report lines.
 * The takes' file stems are gathered into a set, the plan is walked once against that set to fill
 * per-group and overall counts, and the report then formats those counts without matching names
 * again. A take and a planned recording match only when their names are exactly equal.
 */
#include "engine/sound/take/RecordingProgress.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <limits>
#include <map>

namespace engine {

namespace fs = std::filesystem;

std::set<std::string> recordedTakeNames(const std::string& folder) {
    std::set<std::string> names;
    std::error_code ec;
    // With the error code passed in, a folder that cannot be opened gives an empty range instead
    // of throwing, so the result is an empty set.
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file(ec) && (ext == ".wav" || ext == ".ogg")) {
            names.insert(entry.path().stem().string());
        }
    }
    return names;
}

RecordingProgress recordingProgress(const std::vector<PlannedRecording>& plan,
                                    const std::set<std::string>& recorded) {
    // Lesson pages sort by number, the rest by their source, after every page.
    std::map<std::pair<int, std::string>, RecordingGroup> groups;
    std::set<std::string> planned;
    RecordingProgress progress;
    for (const PlannedRecording& r : plan) {
        const bool onPage = r.page > 0;
        // Page 18 becomes (18, ""), an off-page item (largest int, its source), so the map's own
        // ordering does the sorting.
        const auto key = onPage ? std::make_pair(r.page, std::string())
                                : std::make_pair(std::numeric_limits<int>::max(), r.source);
        RecordingGroup& group = groups[key];
        // A zero total means operator[] has just created the group, so page and title are set
        // once.
        if (group.total == 0) {
            group.page = r.page;
            group.title = onPage ? "page " + std::to_string(r.page) : r.source;
        }
        ++group.total;
        ++progress.total;
        planned.insert(r.name);
        if (recorded.count(r.name) != 0) {
            ++group.recorded;
            ++progress.recorded;
        } else {
            group.synthesised.push_back(r.name);
        }
    }
    for (auto& [key, group] : groups) {
        progress.groups.push_back(std::move(group));
    }
    // set_difference needs both ranges sorted alike, which two std::sets of strings are; recorded
    // {a, x} against planned {a, b} leaves x.
    std::set_difference(recorded.begin(), recorded.end(), planned.begin(), planned.end(),
                        std::back_inserter(progress.unmatched));
    return progress;
}

std::vector<std::string> recordingReportLines(const RecordingProgress& progress,
                                              bool listSynthesised) {
    std::vector<std::string> lines;
    for (const RecordingGroup& group : progress.groups) {
        lines.push_back(group.title + ": " + std::to_string(group.recorded) + " of " +
                        std::to_string(group.total) + " recorded");
        if (listSynthesised) {
            for (const std::string& name : group.synthesised) {
                lines.push_back("  synthesised: " + name);
            }
        }
    }
    lines.push_back("in all: " + std::to_string(progress.recorded) + " of " +
                    std::to_string(progress.total) + " recorded, " +
                    std::to_string(progress.total - progress.recorded) +
                    " still spoken by the synthesiser");
    for (const std::string& name : progress.unmatched) {
        lines.push_back("not used: voice/recorded/" + name +
                        " is named after no recording of the book");
    }
    return lines;
}

}  // namespace engine
