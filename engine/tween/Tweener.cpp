/*
 * Moves properties by interpolating between two stored ends. to() and from() turn the requested
 * values into tracks for add(), which strips those properties from older tweens of the object,
 * applies the starting values and stores the tween. step() works out each value from the elapsed
 * time, not from the previous step, so uneven frames add up no error. Objects are held weakly, so
 * a tween does not keep its object alive.
 */
#include "engine/tween/Tweener.h"

#include <algorithm>

namespace engine {

double Tweener::get(const DisplayObject& o, Prop p) {
    switch (p) {
        case Prop::Alpha:
            return o.alpha();
        case Prop::ScaleX:
            return o.scaleX();
        case Prop::ScaleY:
            return o.scaleY();
    }
    return 0;
}

void Tweener::set(DisplayObject& o, Prop p, double v) {
    switch (p) {
        case Prop::Alpha:
            o.setAlpha(v);
            break;
        case Prop::ScaleX:
            o.setScaleX(v);
            break;
        case Prop::ScaleY:
            o.setScaleY(v);
            break;
    }
}

namespace {
// The indexes must follow the order of Prop, since the callers cast them back to it.
template <typename F>
void forEachValue(const TweenValues& v, F f) {
    if (v.alpha)
        f(0, *v.alpha);
    if (v.scaleX)
        f(1, *v.scaleX);
    if (v.scaleY)
        f(2, *v.scaleY);
}
}  // namespace

void Tweener::to(DisplayObject& object, double seconds, TweenValues target, Micros now, Ease ease,
                 Completion onComplete) {
    std::vector<Track> tracks;
    forEachValue(target, [&](int p, double v) {
        const Prop prop = static_cast<Prop>(p);
        tracks.push_back({prop, get(object, prop), v});
    });
    add(object, seconds, std::move(tracks), now, std::move(ease), std::move(onComplete));
}

void Tweener::from(DisplayObject& object, double seconds, TweenValues start, Micros now, Ease ease,
                   Completion onComplete) {
    std::vector<Track> tracks;
    forEachValue(start, [&](int p, double v) {
        const Prop prop = static_cast<Prop>(p);
        // The end is read before add() overwrites the property: an object at alpha 0.4 in
        // mid-fade, tweened from 0, comes back to 0.4.
        tracks.push_back({prop, v, get(object, prop)});
    });
    add(object, seconds, std::move(tracks), now, std::move(ease), std::move(onComplete));
}

void Tweener::add(DisplayObject& object, double seconds, std::vector<Track> tracks, Micros now,
                  Ease ease, Completion onComplete) {
    // The new tween takes its properties over from running ones on the same object.
    for (auto& t : tweens_) {
        if (t->raw != &object) {
            continue;
        }
        std::erase_if(t->tracks, [&](const Track& old) {
            return std::any_of(tracks.begin(), tracks.end(),
                               [&](const Track& n) { return n.prop == old.prop; });
        });
    }
    std::erase_if(tweens_, [](const auto& t) { return t->tracks.empty(); });
    // Applied at once, so a "from" tween jumps to its start without waiting for step().
    for (const Track& track : tracks) {
        set(object, track.prop, track.from);
    }
    // weak_from_this() is empty for an object that no shared_ptr owns, and step() would then drop
    // the tween.
    tweens_.push_back(std::make_shared<Tween>(Tween{
        object.weak_from_this(), &object, std::move(tracks), now, millisToMicros(seconds * 1000.0),
        ease ? std::move(ease) : Ease(ease::quadOut), std::move(onComplete)}));
}

void Tweener::killTweensOf(const DisplayObject& object) {
    std::erase_if(tweens_, [&](const auto& t) { return t->raw == &object; });
}

void Tweener::step(Micros now) {
    // A snapshot: completions may start or kill tweens.
    const auto running = tweens_;
    std::vector<std::shared_ptr<Tween>> finished;
    for (const auto& t : running) {
        if (t->tracks.empty()) {
            continue;  // taken over since the snapshot
        }
        auto owner = t->object.lock();
        if (!owner) {
            continue;
        }
        auto& object = static_cast<DisplayObject&>(*owner);
        // A duration of zero finishes on the next step, and a time before the start counts as 0.
        const double progress =
            t->duration <= 0
                ? 1.0
                : std::clamp(static_cast<double>(now - t->start) / static_cast<double>(t->duration),
                             0.0, 1.0);
        // The curve is bypassed at the end, so one that does not return 1 there still lands on the
        // target. Half way through a fade from 0 to 1, quadOut gives 0.75.
        const double eased = progress >= 1.0 ? 1.0 : t->ease(progress);
        for (const Track& track : t->tracks) {
            set(object, track.prop, track.from + (track.to - track.from) * eased);
        }
        if (progress >= 1.0) {
            finished.push_back(t);
        }
    }
    // Removed before the completions run, so a tween started by one of them joins a list without
    // these and first moves on the next step.
    std::erase_if(tweens_, [&](const auto& t) {
        return t->tracks.empty() || t->object.expired() ||
               std::find(finished.begin(), finished.end(), t) != finished.end();
    });
    for (const auto& t : finished) {
        if (t->onComplete && !t->tracks.empty()) {
            t->onComplete();
        }
    }
}

}  // namespace engine
