#pragma once
// A timeline clip: frames numbered from 1, frame labels, one script per frame, and the authored
// children each frame holds.
//
// The rules the app's timeline classes rely on:
// - Arriving at a frame first updates the children (those absent there are removed, new ones are
//   made afresh and enter their own frame 1, those present on both frames are kept as they are),
//   then runs this clip's script for the frame, then the frame-1 scripts of the children just
//   made, in child order, each parent before its own children.
// - Asking for the frame already shown changes nothing and runs no script.
// - A goto takes effect at once: the target frame's children and script run before it returns.
// - A playing clip advances one frame per tick and wraps from its last frame to frame 1.
// - A goto to a label the clip lacks changes nothing and writes one debug-log line.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/display/Container.h"
#include "engine/display/Timeline.h"

namespace engine {

class Clip;

/// Hears where a clip's playhead goes; the sound of frame-bound recordings follows it.
class ClipObserver {
  public:
    enum class Arrival { Advance, Jump };
    virtual ~ClipObserver() = default;
    /// The clip showed `frame`, by playing on to it or by a jump (including its first showing).
    virtual void clipArrived(Clip& clip, int frame, Arrival how) = 0;
    /// The clip started or stopped playing.
    virtual void clipPlayingChanged(Clip& clip, bool playing) = 0;
    /// The clip left its parent or is being destroyed; it is heard no more.
    virtual void clipRemoved(Clip& clip) = 0;
};

class Clip : public Container {
  public:
    /// A clip of a library symbol takes the timeline the library prepared for it; a clip made in
    /// code has one empty frame.
    Clip();
    explicit Clip(std::shared_ptr<const Timeline> timeline);
    ~Clip() override;

    Clip* asClip() override { return this; }

    int currentFrame() const { return currentFrame_; }
    int totalFrames() const { return timeline_ ? timeline_->totalFrames : 1; }
    bool isPlaying() const { return playing_; }
    /// The label of the current frame or of the nearest labelled frame before it; "" if none.
    std::string currentLabel() const;
    /// The label of the current frame alone; "" if it has none.
    std::string currentFrameLabel() const;
    bool hasLabel(const std::string& label) const;
    const Timeline* timeline() const { return timeline_.get(); }

    void play();
    void stop();
    void gotoAndStop(int frame);
    void gotoAndStop(const std::string& label);
    void gotoAndPlay(int frame);
    void gotoAndPlay(const std::string& label);
    /// Shows the next / previous frame and stops; at either end nothing changes but the stop.
    void nextFrame();
    void prevFrame();

    /// Sets the script run each time the clip arrives at `frame` (1-based); an empty function
    /// removes it.
    void addFrameScript(int frame, std::function<void()> script);

    void setObserver(std::shared_ptr<ClipObserver> observer) { observer_ = std::move(observer); }
    ClipObserver* observer() const { return observer_.get(); }

    /// One tick of the frame rate: a playing clip moves on one frame.
    void tick();
    /// For a clip just made: runs its frame-1 script, then those of the children made with it.
    /// Parents run this for the children their timeline makes; whoever makes a clip in code and
    /// wants its frame-1 script to run calls it once the clip is in place.
    void runPendingEntry();
    bool entryPending() const { return entryPending_; }

    /// Every clip in the tree below `root` (itself included) that is playing, parents first.
    static void collectPlaying(DisplayObject& root, std::vector<std::weak_ptr<Clip>>& out);

    /// Used by the library: the timeline the next constructed Clip takes.
    static void prepareNextTimeline(std::shared_ptr<const Timeline> timeline);
    static bool timelinePrepared();

  protected:
    void childRemoved(DisplayObject& child) override;

  private:
    enum class SlotState { Absent, Present, RemovedByCode };
    using CreatedList = std::vector<std::weak_ptr<Clip>>;

    void initialise();
    void arrive(int frame, ClipObserver::Arrival how);
    void syncChildren(int frame, CreatedList& created);
    void runScript(int frame);
    void runEntries(CreatedList& created);
    void setPlaying(bool playing);
    int clampFrame(int frame) const;
    bool resolveLabel(const std::string& label, int& frame) const;

    std::shared_ptr<const Timeline> timeline_;
    int currentFrame_ = 1;
    bool playing_ = false;
    bool entryPending_ = false;
    std::unordered_map<int, std::function<void()>> scripts_;
    std::vector<SlotState> slots_;
    CreatedList createdAtBirth_;
    std::shared_ptr<ClipObserver> observer_;
};

}  // namespace engine
