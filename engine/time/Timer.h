#pragma once
// A timer on the task queue: fires every `delay` ms, `repeatCount` times (0: until stopped),
// then completes. It can be stopped, started again (counting on), reset (count back to zero,
// stopped), and its handlers can be detached by setting them empty.

#include <functional>
#include <memory>

#include "engine/time/Scheduler.h"

namespace engine {

class Timer {
  public:
    Timer(Scheduler& scheduler, double delayMs, int repeatCount = 0);
    ~Timer();
    Timer(const Timer&) = delete;
    Timer& operator=(const Timer&) = delete;

    void onTimer(std::function<void()> handler) { onTimer_ = std::move(handler); }
    void onComplete(std::function<void()> handler) { onComplete_ = std::move(handler); }

    void start();
    void stop();
    void reset();
    bool running() const { return running_; }
    int currentCount() const { return count_; }
    double delay() const { return delayMs_; }
    void setDelay(double ms);

  private:
    void schedule();
    void fire();

    Scheduler& scheduler_;
    double delayMs_;
    int repeatCount_;
    int count_ = 0;
    bool running_ = false;
    Scheduler::TaskId pending_ = 0;
    std::function<void()> onTimer_;
    std::function<void()> onComplete_;
    // Lets a queued firing notice that the timer has gone.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
