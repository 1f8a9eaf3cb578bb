#pragma once
// The studio's walk over the book's recordings: the plan the content build wrote, grouped as
// the teacher meets them (each lesson page in book order, then each other voice script: the
// alphabet, the spoken tests' questions), the item the teacher is at, and which recordings
// already have a teacher's take.

#include <set>
#include <string>
#include <vector>

#include "engine/sound/take/RecordingPlan.h"
#include "engine/sound/take/RecordingProgress.h"

namespace lumivara::studio {

class RecordingWalk {
  public:
    struct Group {
        int page = 0;  // 0: not a lesson page
        std::string source;
        /// Indices into the plan, in plan order.
        std::vector<std::size_t> items;
    };

    RecordingWalk(std::vector<engine::PlannedRecording> plan, std::set<std::string> recorded);

    bool empty() const { return groups_.empty(); }
    const std::vector<Group>& groups() const { return groups_; }
    std::size_t groupIndex() const { return group_; }
    std::size_t itemIndex() const { return item_; }
    const Group& group() const { return groups_.at(group_); }
    /// The recording the teacher is at.
    const engine::PlannedRecording& item() const;
    const engine::PlannedRecording& itemAt(std::size_t indexInGroup) const;

    /// Moves within the group, staying at its ends.
    void nextItem();
    void previousItem();
    void goToItem(std::size_t indexInGroup);
    /// Moves to the first item of the next or previous group, staying at the book's ends.
    void nextGroup();
    void previousGroup();
    /// The group of book page `page`; false (and no move) when no group is that page.
    bool goToPage(int page);

    bool isRecorded(const std::string& name) const { return recorded_.count(name) != 0; }
    void markRecorded(const std::string& name) { recorded_.insert(name); }
    /// Items recorded out of all, per group and in all, and which are still synthesised.
    engine::RecordingProgress progress() const;
    /// The progress of the group the teacher is at: recorded and total.
    std::pair<int, int> groupProgress() const;

  private:
    std::vector<engine::PlannedRecording> plan_;
    std::set<std::string> recorded_;
    std::vector<Group> groups_;
    std::size_t group_ = 0;
    std::size_t item_ = 0;
};

/// "page 18", or the voice script a group comes from ("voice/mcAlifSnd_22.txt").
std::string groupTitle(const RecordingWalk::Group& group);

}  // namespace lumivara::studio
