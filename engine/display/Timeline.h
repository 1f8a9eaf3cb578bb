#pragma once
// What an authored clip is made of: its frame count, its frame labels and the children it places
// on which frames. Timelines are data shared by every instance of a symbol.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/display/DisplayObject.h"

namespace engine {

/// A set of frames written as spans, e.g. 1-10 and 12.
class FrameSet {
  public:
    struct Span {
        int first;
        int last;
    };
    FrameSet() = default;
    static FrameSet range(int first, int last) { return FrameSet({{first, last}}); }
    explicit FrameSet(std::vector<Span> spans) : spans_(std::move(spans)) {}

    bool contains(int frame) const {
        for (const Span& s : spans_) {
            if (frame >= s.first && frame <= s.last) {
                return true;
            }
        }
        return false;
    }
    bool overlaps(const FrameSet& other) const;
    const std::vector<Span>& spans() const { return spans_; }

  private:
    std::vector<Span> spans_;
};

/// A child the timeline places: it exists on `frames` and is made afresh by `create` each time
/// the clip arrives on one of them from a frame where it was absent.
struct Placement {
    std::string name;
    FrameSet frames;
    std::function<DisplayObjectPtr()> create;
};

struct Timeline {
    int totalFrames = 1;
    /// Frame number to label; a frame carries at most one label.
    std::map<int, std::string> labels;
    /// Bottom-most first.
    std::vector<Placement> placements;
    /// The symbol's free-form facts (`data KEY VALUE` lines of the library).
    std::map<std::string, std::string> data;

    /// The frame carrying this label, or 0.
    int frameOf(const std::string& label) const;
    /// The label of exactly this frame, or "".
    std::string labelOn(int frame) const;
    /// The label of this frame or the nearest labelled frame before it, or "".
    std::string labelAtOrBefore(int frame) const;
};

}  // namespace engine
