/*
 * Compares frame spans pairwise and searches the ordered label map in both directions, from label
 * to frame and back.
 */
#include "engine/display/Timeline.h"

namespace engine {

bool FrameSet::overlaps(const FrameSet& other) const {
    for (const Span& a : spans_) {
        for (const Span& b : other.spans_) {
            // Both ends are inclusive: 1-10 overlaps 10-12 but not 11-12.
            if (a.first <= b.last && b.first <= a.last) {
                return true;
            }
        }
    }
    return false;
}

int Timeline::frameOf(const std::string& label) const {
    for (const auto& [frame, name] : labels) {
        if (name == label) {
            return frame;
        }
    }
    return 0;
}

std::string Timeline::labelOn(int frame) const {
    auto it = labels.find(frame);
    return it == labels.end() ? std::string{} : it->second;
}

std::string Timeline::labelAtOrBefore(int frame) const {
    // With labels on 1 and 10, frame 7 finds 10 and steps back to 1.
    auto it = labels.upper_bound(frame);
    if (it == labels.begin()) {
        return {};
    }
    return std::prev(it)->second;
}

}  // namespace engine
