/*
 * Repeats by queueing one firing at a time; pending_ holds its id so that stop() and setDelay()
 * can withdraw it.
 */
#include "engine/time/Timer.h"

#include <algorithm>

namespace engine {

Timer::Timer(Scheduler& scheduler, double delayMs, int repeatCount)
    : scheduler_(scheduler),
      delayMs_(std::max(0.0, delayMs)),
      repeatCount_(std::max(0, repeatCount)) {}

Timer::~Timer() {
    stop();
}

void Timer::schedule() {
    pending_ = scheduler_.callLater(
        delayMs_, [this] { fire(); }, alive_);
}

void Timer::start() {
    // A timer that has used up its count stays stopped until reset().
    if (running_ || (repeatCount_ > 0 && count_ >= repeatCount_)) {
        return;
    }
    running_ = true;
    schedule();
}

void Timer::stop() {
    running_ = false;
    scheduler_.cancel(pending_);
    pending_ = 0;
}

void Timer::reset() {
    stop();
    count_ = 0;
}

void Timer::setDelay(double ms) {
    delayMs_ = std::max(0.0, ms);
    if (running_) {
        // The wait begins again: changing 100 ms to 50 at time 80 moves the firing from 100 to
        // 130.
        scheduler_.cancel(pending_);
        schedule();
    }
}

void Timer::fire() {
    pending_ = 0;
    if (!running_) {
        return;
    }
    ++count_;
    const bool last = repeatCount_ > 0 && count_ >= repeatCount_;
    if (!last) {
        // Queued ahead of the handler, so that a stop() inside the handler cancels this firing
        // too.
        schedule();
    } else {
        running_ = false;
    }
    // Copies: a handler may detach or replace itself.
    std::weak_ptr<int> alive = alive_;
    if (auto handler = onTimer_) {
        handler();
    }
    if (last && !alive.expired()) {
        if (auto done = onComplete_) {
            done();
        }
    }
}

}  // namespace engine
