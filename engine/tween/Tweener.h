#pragma once
// Animates opacity and scale of display objects over time. A tween names the properties it moves;
// a new tween of a property on an object takes that property over from any running tween, which
// keeps its other properties (and is dropped, without completing, once it has none left). A
// "to" tween starts from the current values; a "from" tween jumps to the given values and moves
// back to the current ones.

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/display/DisplayObject.h"
#include "engine/time/Clock.h"
#include "engine/tween/Ease.h"

namespace engine {

struct TweenValues {
    std::optional<double> alpha;
    std::optional<double> scaleX;
    std::optional<double> scaleY;
};

class Tweener {
  public:
    using Completion = std::function<void()>;

    /// From the current values to `target` over `seconds`, starting at time `now`.
    void to(DisplayObject& object, double seconds, TweenValues target, Micros now,
            Ease ease = ease::quadOut, Completion onComplete = {});
    /// From `start` back to the current values.
    void from(DisplayObject& object, double seconds, TweenValues start, Micros now,
              Ease ease = ease::quadOut, Completion onComplete = {});
    /// Stops every tween of the object where it stands, without completion.
    void killTweensOf(const DisplayObject& object);

    /// Moves every tween to time `now`; finished ones complete, in the order they were made.
    void step(Micros now);
    bool active() const { return !tweens_.empty(); }
    std::size_t count() const { return tweens_.size(); }
    void clear() { tweens_.clear(); }

  private:
    enum class Prop { Alpha, ScaleX, ScaleY };
    struct Track {
        Prop prop;
        double from;
        double to;
    };
    struct Tween {
        std::weak_ptr<EventDispatcher> object;
        const DisplayObject* raw;
        std::vector<Track> tracks;
        Micros start;
        Micros duration;
        Ease ease;
        Completion onComplete;
    };

    void add(DisplayObject& object, double seconds, std::vector<Track> tracks, Micros now,
             Ease ease, Completion onComplete);
    static double get(const DisplayObject& o, Prop p);
    static void set(DisplayObject& o, Prop p, double v);

    std::vector<std::shared_ptr<Tween>> tweens_;
};

}  // namespace engine
