/*
 * Sorts a recording plan into groups and keeps a position in it as a group index and an item index
 * within that group. Groups hold indices into plan_, which does not change after construction, so
 * the indices stay valid. Moves stop at the ends, and a change of group starts at its first item.
 */
#include "app/studio/RecordingWalk.h"

#include <algorithm>
#include <map>
#include <tuple>

namespace lumivara::studio {

RecordingWalk::RecordingWalk(std::vector<engine::PlannedRecording> plan,
                             std::set<std::string> recorded)
    : plan_(std::move(plan)), recorded_(std::move(recorded)) {
    // Lesson pages first, by number, then the other scripts by their file: the order of the
    // progress report, so the screen and the report agree.
    std::map<std::tuple<bool, int, std::string>, Group> byKey;
    for (std::size_t i = 0; i < plan_.size(); ++i) {
        const engine::PlannedRecording& r = plan_[i];
        const bool onPage = r.page > 0;
        // An item on page 12 gets the key {false, 12, ""} and a script item {true, 0, source};
        // false sorts first, which puts the pages ahead.
        Group& g = byKey[{!onPage, onPage ? r.page : 0, onPage ? std::string() : r.source}];
        g.page = r.page;
        g.source = r.source;
        g.items.push_back(i);
    }
    for (auto& entry : byKey) {
        groups_.push_back(std::move(entry.second));
    }
}

const engine::PlannedRecording& RecordingWalk::item() const {
    return itemAt(item_);
}

const engine::PlannedRecording& RecordingWalk::itemAt(std::size_t indexInGroup) const {
    // at() throws when the walk is empty or the index is too large, so callers test empty() first.
    return plan_.at(group().items.at(indexInGroup));
}

void RecordingWalk::nextItem() {
    if (!empty() && item_ + 1 < group().items.size()) {
        ++item_;
    }
}

void RecordingWalk::previousItem() {
    if (item_ > 0) {
        --item_;
    }
}

void RecordingWalk::goToItem(std::size_t indexInGroup) {
    if (!empty() && indexInGroup < group().items.size()) {
        item_ = indexInGroup;
    }
}

void RecordingWalk::nextGroup() {
    // Adding one rather than subtracting from size() keeps this false with no groups, where the
    // unsigned size would wrap.
    if (group_ + 1 < groups_.size()) {
        ++group_;
        item_ = 0;
    }
}

void RecordingWalk::previousGroup() {
    if (group_ > 0) {
        --group_;
        item_ = 0;
    }
}

bool RecordingWalk::goToPage(int page) {
    for (std::size_t g = 0; g < groups_.size(); ++g) {
        // Script groups carry page 0, so page > 0 keeps goToPage(0) from landing on one.
        if (groups_[g].page == page && page > 0) {
            group_ = g;
            item_ = 0;
            return true;
        }
    }
    return false;
}

engine::RecordingProgress RecordingWalk::progress() const {
    return engine::recordingProgress(plan_, recorded_);
}

std::pair<int, int> RecordingWalk::groupProgress() const {
    if (empty()) {
        return {0, 0};
    }
    const auto& items = group().items;
    const int recorded = static_cast<int>(std::count_if(
        items.begin(), items.end(), [&](std::size_t i) { return isRecorded(plan_[i].name); }));
    return {recorded, static_cast<int>(items.size())};
}

std::string groupTitle(const RecordingWalk::Group& group) {
    return group.page > 0 ? "page " + std::to_string(group.page) : group.source;
}

}  // namespace lumivara::studio
