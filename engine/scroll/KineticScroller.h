#pragma once
// Drags a content element along one axis inside a viewport, with a hold distance before it
// follows, rubber-band overscroll past the ends, and a fling that runs on after release.
//
// Coordinates: the viewport's start is at 0 of the content's parent, along the axis. The
// content's offset (its x or y) ranges from 0 (content start at viewport start) down to
// -(content size - viewport size), where the content size is the content's bounds in its parent
// along the axis. Content no larger than the viewport has the range [0, 0]. The range is measured
// when each drag begins and kept until that drag's release has settled, so content that grows
// while the user drags does not make the sheet jump.
//
// Only the axis coordinate of the content is ever written: the other one is never touched.
//
// Hold distance: the content does not move until the pointer has travelled the hold distance
// along the axis from the press point. At that moment the drag is rebased to the point where
// the threshold was crossed, so the content starts following from where it rests, without a
// jump, and from then on moves exactly as far as the pointer does (in the parent's units).
//
// Ends: when not sticky, the content can be dragged past either end and follows at half the
// pointer's distance there; on release it springs back to the end with the scroller's ease and
// duration. When sticky, the content stops at the ends: it is never dragged or flung past them.
//
// Fling: the release velocity is estimated from the drag samples of the last 100 ms of runtime
// time. The content then runs on: the throw distance is velocity x 0.3 s, the target is clamped
// into the range, and the move uses the scroller's ease over a duration chosen so that the move
// starts at the release speed (at least the scroller's duration, at most 2.5 s). A slow release
// (under 20 units/s) does not fling; it only springs back if the content is past an end.
//
// Animation runs from the runtime's enter-frame callback and reads time from the runtime, so a
// headless run with virtual time is exact. The scroller holds its content weakly: once the
// content is destroyed every call does nothing. The scroller may outlive any one content and be
// handed another (a book reuses one scroller for every scrolling page).

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/Ease.h"

namespace engine {

enum class ScrollAxis { Vertical, Horizontal };

class KineticScroller {
  public:
    /// Samples older than this before the release do not count towards the fling's velocity.
    static constexpr double kVelocityWindowMs = 100;
    /// How far a fling throws the content: release velocity times this many seconds.
    static constexpr double kThrowSeconds = 0.3;
    /// A release slower than this (units per second) does not fling.
    static constexpr double kMinFlingSpeed = 20;
    /// The longest a fling may take to settle.
    static constexpr double kMaxFlingSeconds = 2.5;

    KineticScroller();
    ~KineticScroller();
    KineticScroller(const KineticScroller&) = delete;
    KineticScroller& operator=(const KineticScroller&) = delete;

    /// The element to scroll, held weakly; null clears it. Handing over a content stops any drag
    /// or move of the previous one where it is. Content not owned by a shared_ptr is refused
    /// with a log line (display objects always are).
    void setContent(DisplayObject* content);
    /// The content, or null when there is none or it has been destroyed.
    DisplayObject* content() const;

    /// The visible window's size in the content parent's units; only the size along the axis
    /// matters.
    void setViewportSize(double width, double height);
    double viewportWidth() const { return viewportWidth_; }
    double viewportHeight() const { return viewportHeight_; }

    void setAxis(ScrollAxis axis) { axis_ = axis; }
    ScrollAxis axis() const { return axis_; }

    /// The curve and length of the scroller's own moves (spring-back, fling, percent position).
    void setEase(Ease ease);
    void setDuration(double seconds) { duration_ = seconds > 0 ? seconds : 0; }
    double duration() const { return duration_; }

    /// Stage units the pointer must travel along the axis before the content follows.
    void setHoldDistance(double units) { holdDistance_ = units > 0 ? units : 0; }
    double holdDistance() const { return holdDistance_; }

    /// Sticky content never goes past its ends (no overscroll while dragging or flinging).
    void setSticky(bool sticky) { sticky_ = sticky; }
    bool sticky() const { return sticky_; }

    /// Moves the content to a position in percent of its range: 0 puts the content's start at
    /// the viewport's start, 100 its end at the viewport's end (values are clamped to 0..100).
    /// The move uses the ease and duration, or is immediate when `animate` is false. It happens
    /// only when the content is larger than the viewport now; otherwise nothing moves. Ends any
    /// drag and stops any running move first.
    void setScrollPercent(double percent, bool animate = true);
    /// The content's current position as percent of its range; 0 when it has no range.
    double scrollPercent() const;

    /// A press at a stage point: stops any running move where it is and starts a drag. The
    /// range is measured now.
    void beginDrag(Point stagePoint);
    /// The pointer has moved to a stage point during the drag; ignored without a drag.
    void dragTo(Point stagePoint);
    /// The pointer was lifted: flings with the release velocity, or springs back into the
    /// range; ignored without a drag.
    void release();
    /// Stops a drag or a running move where the content is now.
    void stop();

    /// A drag is under way (between beginDrag and release).
    bool dragging() const { return dragging_; }
    /// The content is following the pointer: the hold distance has been passed in this drag.
    bool following() const { return following_; }
    /// A spring-back, fling or percent move is running.
    bool moving() const { return static_cast<bool>(animation_); }

    /// The content's offset along the axis (its x or y), 0 without content.
    double position() const;
    /// The lowest offset: -(content size - viewport size), or 0 for small content. Measured now
    /// when no drag or move is under way, else the value measured when the drag began.
    double minPosition() const;

  private:
    struct Sample {
        Micros time;
        double position;  // unresisted offset
    };
    struct Animation {
        double from = 0;
        double to = 0;
        Micros start = 0;
        double seconds = 0;
    };

    std::shared_ptr<DisplayObject> lockContent() const;
    double axisOf(Point p) const;
    double axisOf(const DisplayObject& o) const;
    void setAxisOf(DisplayObject& o, double v) const;
    /// Stage units per parent unit along the axis, so a drag keeps the content under the finger.
    double parentScale(const DisplayObject& o) const;
    double measureMin(const DisplayObject& o) const;
    /// Unresisted offset -> displayed offset (half distance past the ends, or clamped if sticky).
    double resist(double raw) const;
    /// The inverse of resist, so a drag that starts past an end continues without a jump.
    double unresist(double shown) const;
    double clampToRange(double v) const;
    double releaseVelocity(Micros now) const;
    void animateTo(double target, double seconds);
    void stepAnimation();
    void cancelAnimation();
    static Micros nowMicros();

    std::weak_ptr<DisplayObject> content_;
    double viewportWidth_ = 0;
    double viewportHeight_ = 0;
    ScrollAxis axis_ = ScrollAxis::Vertical;
    Ease ease_;
    double duration_ = 0.5;
    double holdDistance_ = 0;
    bool sticky_ = false;

    bool dragging_ = false;
    bool following_ = false;
    double pressAxis_ = 0;   // stage coordinate of the press (then of the hold crossing)
    double startRaw_ = 0;    // unresisted offset when the content started following
    double scale_ = 1;       // parentScale at the press
    double min_ = 0;         // range measured at the press
    bool rangeFrozen_ = false;
    std::vector<Sample> samples_;

    std::unique_ptr<Animation> animation_;
    // The enter-frame callback of the running move is owned by this token; dropping the token
    // ends that callback without needing the runtime that registered it.
    std::shared_ptr<int> animationToken_;
};

}  // namespace engine
