/*
 * Owns the clock, queue and stage of one run and turns time into frame ticks. Advancing the clock
 * makes the scheduler run a tick task, which moves the clips, then the enter-frame callbacks, then
 * the tweens, and queues the next tick. Constructing a runtime makes it the current one, and no
 * tick is queued until start is called.
 */
#include "engine/runtime/Runtime.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
Runtime* g_current = nullptr;

std::unique_ptr<Clock> makeClock(bool virtualTime) {
    if (virtualTime) {
        return std::make_unique<VirtualClock>();
    }
    return std::make_unique<RealClock>();
}
}  // namespace

Runtime::Runtime(Options options)
    : options_(options),
      clock_(makeClock(options.virtualTime)),
      virtualClock_(dynamic_cast<VirtualClock*>(clock_.get())),
      scheduler_(*clock_),
      stage_(std::make_shared<Stage>(kStageWidth, kStageHeight)),
      input_(*stage_),
      random_(options.seed) {
    g_current = this;
}

Runtime::~Runtime() {
    // Tear the tree down while this runtime is still current: destructors of timeline classes
    // may reach it.
    scheduler_.clear();
    tweens_.clear();
    enterFrames_.clear();
    stage_->removeAllChildren();
    // A newer runtime may already have taken over; destroying the old one must then leave it
    // current.
    if (g_current == this) {
        g_current = nullptr;
    }
}

Runtime& Runtime::current() {
    assert(g_current != nullptr);
    return *g_current;
}

bool Runtime::exists() {
    return g_current != nullptr;
}

void Runtime::start() {
    if (started_) {
        return;
    }
    started_ = true;
    tickOrigin_ = scheduler_.now();
    scheduleTick();
}

void Runtime::scheduleTick() {
    // Tick n is due at origin + n/30 s exactly, so rounding never drifts.
    const std::uint64_t n = ticks_ + 1;
    // The division truncates to whole microseconds: ticks 1, 2 and 3 fall 33333, 66666 and 100000
    // after the origin.
    const Micros due = tickOrigin_ + static_cast<Micros>(n * 1000000ULL / kFrameRate);
    scheduler_.callAt(due, [this] {
        tick();
        scheduleTick();
    });
}

void Runtime::advance(double ms) {
    advanceMicros(millisToMicros(std::max(0.0, ms)));
}

void Runtime::advanceMicros(Micros dt) {
    if (virtualClock_ == nullptr || dt < 0) {
        return;
    }
    scheduler_.advanceTo(virtualClock_->now() + dt, *virtualClock_);
}

Runtime::TickId Runtime::addEnterFrame(std::function<void()> callback,
                                       std::weak_ptr<const void> owner) {
    const std::weak_ptr<const void> none;
    // Tells an owner that was never given from one that has expired: an expired weak_ptr still
    // differs from an empty one in ownership order. Without this, an unowned callback would look
    // expired and be dropped.
    const bool guarded = owner.owner_before(none) || none.owner_before(owner);
    const TickId id = nextTickId_++;
    enterFrames_.push_back({id, std::move(callback), std::move(owner), guarded});
    return id;
}

void Runtime::removeEnterFrame(TickId id) {
    for (auto& e : enterFrames_) {
        if (e.id == id) {
            // Only emptied, not erased, because a callback may call this while tick is walking the
            // list by index; tick erases the empty entries at its end.
            e.callback = nullptr;
        }
    }
}

void Runtime::tick() {
    ++ticks_;
    playingScratch_.clear();
    Clip::collectPlaying(*stage_, playingScratch_);
    for (const auto& weak : playingScratch_) {
        std::shared_ptr<Clip> clip = weak.lock();
        // A clip an earlier one removed, or stopped, this tick does not move.
        if (clip && clip->isPlaying() && clip->onStage()) {
            clip->tick();
        }
    }
    // Index loop: callbacks may add others, which then first run on the next tick.
    const std::size_t count = enterFrames_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!enterFrames_[i].callback) {
            continue;
        }
        // Holds the owner alive until its callback has returned, even if the callback drops the
        // last other reference.
        std::shared_ptr<const void> keep;
        if (enterFrames_[i].guarded) {
            keep = enterFrames_[i].owner.lock();
            if (!keep) {
                enterFrames_[i].callback = nullptr;
                continue;
            }
        }
        // Called through a copy, since the callback may add entries and reallocate the vector, or
        // remove itself.
        auto callback = enterFrames_[i].callback;
        callback();
    }
    std::erase_if(enterFrames_, [](const EnterFrame& e) { return !e.callback; });
    tweens_.step(scheduler_.now());
    stage_->followFocusRing();
}

}  // namespace engine
