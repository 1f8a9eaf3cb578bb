/*
 * Turns pointer positions into offsets of a weakly held content and runs its own eased moves after
 * release. beginDrag freezes the range and scale, dragTo converts travel to an unresisted offset,
 * shows it through resist and records samples, and release turns those samples into a fling, a
 * spring-back or rest. Moves go through animateTo, which registers stepAnimation with the runtime.
 * The frozen range is let go when a move ends, on stop, or on a release that needs no move.
 */
#include "engine/scroll/KineticScroller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/display/Container.h"
#include "engine/runtime/Runtime.h"

namespace engine {

KineticScroller::KineticScroller() : ease_(ease::expoOut) {}

KineticScroller::~KineticScroller() = default;

Micros KineticScroller::nowMicros() {
    // Without a runtime each sample has time 0, so releaseVelocity finds no elapsed time and
    // nothing is flung.
    return Runtime::exists() ? Runtime::current().now() : 0;
}

std::shared_ptr<DisplayObject> KineticScroller::lockContent() const {
    return content_.lock();
}

DisplayObject* KineticScroller::content() const {
    return lockContent().get();
}

void KineticScroller::setContent(DisplayObject* content) {
    stop();
    content_.reset();
    if (content == nullptr) {
        return;
    }
    // The ownership comes from the EventDispatcher base, hence the cast back down; it shares the
    // existing owner count rather than starting a second one.
    std::shared_ptr<EventDispatcher> owned = content->weak_from_this().lock();
    if (!owned) {
        logLine("KineticScroller: the content '" + content->name() +
                "' is not owned by a shared_ptr; it cannot be scrolled");
        return;
    }
    content_ = std::static_pointer_cast<DisplayObject>(owned);
}

void KineticScroller::setViewportSize(double width, double height) {
    viewportWidth_ = std::max(0.0, width);
    viewportHeight_ = std::max(0.0, height);
}

void KineticScroller::setEase(Ease ease) {
    // release and stepAnimation call ease_ unchecked, so an empty curve is replaced by linear.
    ease_ = ease ? std::move(ease) : Ease(ease::linear);
}

double KineticScroller::axisOf(Point p) const {
    return axis_ == ScrollAxis::Vertical ? p.y : p.x;
}

double KineticScroller::axisOf(const DisplayObject& o) const {
    return axis_ == ScrollAxis::Vertical ? o.y() : o.x();
}

void KineticScroller::setAxisOf(DisplayObject& o, double v) const {
    if (axis_ == ScrollAxis::Vertical) {
        o.setY(v);
    } else {
        o.setX(v);
    }
}

double KineticScroller::parentScale(const DisplayObject& o) const {
    const Container* parent = o.parent();
    if (parent == nullptr) {
        return 1;
    }
    const Transform t = parent->stageTransform();
    const double s = std::abs(axis_ == ScrollAxis::Vertical ? t.sy : t.sx);
    // dragTo divides by this, so a parent scaled to zero counts as 1.
    return s > 0 ? s : 1;
}

double KineticScroller::measureMin(const DisplayObject& o) const {
    const Rect b = o.bounds();
    const double size = axis_ == ScrollAxis::Vertical ? b.height : b.width;
    const double view = axis_ == ScrollAxis::Vertical ? viewportHeight_ : viewportWidth_;
    // Content 1000 long in a view of 400 gives -600. The result is never positive, which
    // clampToRange needs for its bounds to be in order.
    return size > view ? view - size : 0;
}

double KineticScroller::minPosition() const {
    if (rangeFrozen_) {
        return min_;
    }
    auto c = lockContent();
    return c ? measureMin(*c) : 0;
}

double KineticScroller::position() const {
    auto c = lockContent();
    return c ? axisOf(*c) : 0;
}

double KineticScroller::scrollPercent() const {
    const double min = minPosition();
    // With a minimum of -600, position -150 gives 25. Overscroll is not clamped: position 30 gives
    // -5.
    return min < 0 ? position() / min * 100 : 0;
}

double KineticScroller::clampToRange(double v) const {
    return std::clamp(v, min_, 0.0);
}

// With min_ at -600, a raw 40 shows as 20 and a raw -700 as -650.
double KineticScroller::resist(double raw) const {
    if (sticky_) {
        return clampToRange(raw);
    }
    if (raw > 0) {
        return raw / 2;
    }
    if (raw < min_) {
        return min_ + (raw - min_) / 2;
    }
    return raw;
}

double KineticScroller::unresist(double shown) const {
    if (sticky_) {
        return shown;
    }
    if (shown > 0) {
        return shown * 2;
    }
    if (shown < min_) {
        return min_ + (shown - min_) * 2;
    }
    return shown;
}

void KineticScroller::beginDrag(Point stagePoint) {
    auto c = lockContent();
    if (!c) {
        return;
    }
    // A press catches the content where it is, mid-fling or mid-spring-back.
    cancelAnimation();
    dragging_ = true;
    following_ = false;
    pressAxis_ = axisOf(stagePoint);
    scale_ = parentScale(*c);
    // Must come before unresist below, which reads min_ to tell whether the content rests past its
    // end.
    min_ = measureMin(*c);
    rangeFrozen_ = true;
    startRaw_ = unresist(axisOf(*c));
    samples_.clear();
    samples_.push_back({nowMicros(), startRaw_});
}

void KineticScroller::dragTo(Point stagePoint) {
    auto c = lockContent();
    if (!c || !dragging_) {
        return;
    }
    const Micros now = nowMicros();
    double moved = axisOf(stagePoint) - pressAxis_;
    if (!following_) {
        // With no hold distance, a pointer that has not moved at all still counts as holding.
        if (std::abs(moved) < holdDistance_ || (holdDistance_ == 0 && moved == 0)) {
            // Still holding: the content rests, and a long hold counts as standing still.
            samples_.push_back({now, startRaw_});
            return;
        }
        // Rebase to where the threshold was crossed, so the content sets off from rest.
        following_ = true;
        // With a hold distance of 10, a press at 100 and the pointer now at 114, the origin
        // becomes 110 and the content moves by 4, not 14.
        pressAxis_ += moved > 0 ? holdDistance_ : -holdDistance_;
        moved = axisOf(stagePoint) - pressAxis_;
    }
    // Pointer travel is in stage units and the offset in the parent's: at scale 2, 30 stage units
    // move the content 15.
    const double raw = startRaw_ + moved / scale_;
    setAxisOf(*c, resist(raw));
    // The raw offset is stored so that halved overscroll does not halve the measured speed; sticky
    // content records the clamped one, so pushing against an end adds no speed.
    samples_.push_back({now, sticky_ ? clampToRange(raw) : raw});
    // Keep only what the velocity estimate can use, plus the newest older sample.
    const Micros horizon = now - millisToMicros(kVelocityWindowMs);
    // The sample just added is inside the window, so the search always finds one.
    auto firstRecent = std::find_if(samples_.begin(), samples_.end(),
                                    [horizon](const Sample& s) { return s.time >= horizon; });
    if (firstRecent != samples_.begin()) {
        samples_.erase(samples_.begin(), firstRecent - 1);
    }
}

double KineticScroller::releaseVelocity(Micros now) const {
    const Micros horizon = now - millisToMicros(kVelocityWindowMs);
    auto base = std::find_if(samples_.begin(), samples_.end(),
                             [horizon](const Sample& s) { return s.time >= horizon; });
    if (base == samples_.end()) {
        return 0;  // the pointer rested for the whole window before it was lifted
    }
    const double seconds = static_cast<double>(now - base->time) / 1e6;
    if (seconds <= 0) {
        return 0;
    }
    // Time runs to the release, not to the last sample, so a pause before lifting lowers the
    // speed. Going from -100 to -130 with the base 50 ms old gives -600 units per second.
    return (samples_.back().position - base->position) / seconds;
}

void KineticScroller::release() {
    if (!dragging_) {
        return;
    }
    dragging_ = false;
    auto c = lockContent();
    if (!c) {
        following_ = false;
        return;
    }
    // A press that never passed the hold distance has no speed, so it can only spring back.
    const double velocity = following_ ? releaseVelocity(nowMicros()) : 0;
    following_ = false;
    samples_.clear();
    const double pos = axisOf(*c);
    if (std::abs(velocity) >= kMinFlingSpeed) {
        // At -600 units per second from -100, the throw is -180 and the target -280. Content past
        // an end gets a target inside the range, so the fling also brings it back.
        const double target = clampToRange(pos + velocity * kThrowSeconds);
        // An eased move of distance d over T seconds starts at speed d * ease'(0) / T; pick T so
        // that this is the release speed, within sensible bounds.
        const double h = 1e-3;
        double slope = (ease_(h) - ease_(0)) / h;
        // Written as a negation so that a NaN slope is caught along with a flat or falling start.
        if (!(slope > 0)) {
            slope = 1;
        }
        const double seconds = slope * std::abs(target - pos) / std::abs(velocity);
        // With slope 5, distance 180 and speed 600 this is 1.5 s. The upper bound is raised to
        // duration_ when that is longer, since std::clamp needs ordered bounds.
        animateTo(target, std::clamp(seconds, duration_, std::max(duration_, kMaxFlingSeconds)));
        return;
    }
    if (pos != clampToRange(pos)) {
        animateTo(clampToRange(pos), duration_);
        return;
    }
    rangeFrozen_ = false;
}

void KineticScroller::stop() {
    dragging_ = false;
    following_ = false;
    samples_.clear();
    cancelAnimation();
    rangeFrozen_ = false;
}

void KineticScroller::setScrollPercent(double percent, bool animate) {
    auto c = lockContent();
    if (!c) {
        return;
    }
    stop();
    // Clamping would let a NaN through to the content's position. The drag or move has already
    // been stopped by now.
    if (!std::isfinite(percent)) {
        logLine("KineticScroller: ignoring a scroll position that is not a number");
        return;
    }
    const double min = measureMin(*c);
    if (min >= 0) {
        return;  // small content: nothing to scroll
    }
    min_ = min;
    rangeFrozen_ = true;
    // With a minimum of -600, 25 percent gives -150.
    const double target = min * std::clamp(percent, 0.0, 100.0) / 100;
    if (animate) {
        animateTo(target, duration_);
    } else {
        setAxisOf(*c, target);
        rangeFrozen_ = false;
    }
}

void KineticScroller::animateTo(double target, double seconds) {
    cancelAnimation();
    auto c = lockContent();
    if (!c) {
        rangeFrozen_ = false;
        return;
    }
    const double from = axisOf(*c);
    // Nothing to animate, or no runtime to drive it: the content goes straight to the target.
    if (seconds <= 0 || from == target || !Runtime::exists()) {
        setAxisOf(*c, target);
        rangeFrozen_ = false;
        return;
    }
    animation_ = std::make_unique<Animation>(Animation{from, target, nowMicros(), seconds});
    animationToken_ = std::make_shared<int>(0);
    // The callback captures a bare this; the token, owned by this scroller, expires with it, and
    // the runtime then drops the callback instead of calling it.
    Runtime::current().addEnterFrame([this] { stepAnimation(); }, animationToken_);
}

void KineticScroller::stepAnimation() {
    auto c = lockContent();
    if (!c || !animation_) {
        cancelAnimation();
        return;
    }
    const Animation a = *animation_;
    const double u = static_cast<double>(nowMicros() - a.start) / (a.seconds * 1e6);
    // Ends on the exact target, whatever the curve returns at 1.
    if (u >= 1) {
        setAxisOf(*c, a.to);
        cancelAnimation();
        rangeFrozen_ = false;
        return;
    }
    setAxisOf(*c, a.from + (a.to - a.from) * ease_(std::max(0.0, u)));
}

// Leaves rangeFrozen_ alone, because beginDrag and animateTo go on using the frozen range while
// stop and a finished move release it themselves.
void KineticScroller::cancelAnimation() {
    animation_.reset();
    animationToken_.reset();
}

}  // namespace engine
