#pragma once
// One run of the app: its clock, task queue, stage, input, tweens and randomness, and the frame
// tick that drives every playing clip. There is one current runtime at a time (the app reaches it
// through Runtime::current()); a restart replaces it with a fresh one.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/display/Clip.h"
#include "engine/display/Stage.h"
#include "engine/input/InputRouter.h"
#include "engine/runtime/NativeApp.h"
#include "engine/time/Clock.h"
#include "engine/time/Scheduler.h"
#include "engine/tween/Tweener.h"

namespace engine {

class Runtime {
  public:
    /// Frames per second of all content. At 30 a frame is exactly 1470 samples of 44.1 kHz audio.
    static constexpr int kFrameRate = 30;
    static constexpr double kStageWidth = 750;
    static constexpr double kStageHeight = 1334;

    struct Options {
        bool virtualTime = true;  // headless runs and tests; the window uses real time
        std::uint64_t seed = 1;
    };

    explicit Runtime(Options options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The runtime that is running now. Valid between construction and destruction of one.
    static Runtime& current();
    static bool exists();

    Clock& clock() { return *clock_; }
    Scheduler& scheduler() { return scheduler_; }
    Stage& stage() { return *stage_; }
    std::shared_ptr<Stage> stagePtr() { return stage_; }
    InputRouter& input() { return input_; }
    Tweener& tweens() { return tweens_; }
    Random& random() { return random_; }
    NativeApp& native() { return native_; }
    Micros now() const { return scheduler_.now(); }

    /// Starts the frame tick; the first tick comes one frame from now.
    void start();
    /// Advances virtual time by `ms`, running every tick and task due meanwhile (headless).
    void advance(double ms);
    void advanceMicros(Micros dt);
    /// Runs whatever is due by the real clock (window mode, once per platform frame).
    void runDue() { scheduler_.runDue(); }
    /// How many frame ticks have run.
    std::uint64_t tickCount() const { return ticks_; }

    /// Called once per tick after the clips have moved on, until `owner` expires or the id is
    /// removed. Enter-frame listeners and the tweens run here.
    using TickId = std::uint64_t;
    TickId addEnterFrame(std::function<void()> callback, std::weak_ptr<const void> owner = {});
    void removeEnterFrame(TickId id);

    /// Delayed call on the runtime's queue; dropped if `guard` has expired by then.
    Scheduler::TaskId callLater(double ms, std::function<void()> task,
                                std::weak_ptr<const void> guard = {}) {
        return scheduler_.callLater(ms, std::move(task), std::move(guard));
    }
    /// Tween shorthands at the current time.
    void tweenTo(DisplayObject& o, double seconds, TweenValues v, Ease e = ease::quadOut,
                 Tweener::Completion done = {}) {
        tweens_.to(o, seconds, v, now(), std::move(e), std::move(done));
    }
    void tweenFrom(DisplayObject& o, double seconds, TweenValues v, Ease e = ease::quadOut,
                   Tweener::Completion done = {}) {
        tweens_.from(o, seconds, v, now(), std::move(e), std::move(done));
    }

    /// One frame: every playing clip on the stage moves on one frame (parents first), then the
    /// enter-frame callbacks and tweens run.
    void tick();

  private:
    struct EnterFrame {
        TickId id;
        std::function<void()> callback;
        std::weak_ptr<const void> owner;
        bool guarded;
    };

    void scheduleTick();

    Options options_;
    std::unique_ptr<Clock> clock_;
    VirtualClock* virtualClock_ = nullptr;
    Scheduler scheduler_;
    std::shared_ptr<Stage> stage_;
    InputRouter input_;
    Tweener tweens_;
    Random random_;
    NativeApp native_;
    std::vector<EnterFrame> enterFrames_;
    TickId nextTickId_ = 1;
    std::uint64_t ticks_ = 0;
    Micros tickOrigin_ = 0;
    bool started_ = false;
    std::vector<std::weak_ptr<Clip>> playingScratch_;
};

}  // namespace engine
