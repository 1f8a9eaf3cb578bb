/*
 * Keeps tasks in a queue ordered by due time and runs them one by one through runOne(). live_
 * holds the ids that may still run, so cancelling just removes an id and the stale entry is
 * skipped when it reaches the top. Work from other threads waits in a locked inbox until runDue()
 * or advanceTo() moves it into the queue.
 */
#include "engine/time/Scheduler.h"

#include <algorithm>

namespace engine {

Micros Scheduler::now() const {
    // A task due at 100 ms that runs late at 130 and asks for a delay of 10 gets 110, so repeated
    // delays do not drift.
    return inTask_ ? taskTime_ : clock_.now();
}

Scheduler::TaskId Scheduler::callAt(Micros due, Task task, std::weak_ptr<const void> guard) {
    const TaskId id = nextId_++;
    // A default-constructed weak_ptr is "no guard"; an expired one still counts as a guard.
    const std::weak_ptr<const void> none;
    const bool guarded = guard.owner_before(none) || none.owner_before(guard);
    live_.insert(id);
    queue_.push(Entry{due, nextSeq_++, id, std::move(task), std::move(guard), guarded});
    return id;
}

Scheduler::TaskId Scheduler::callLater(double ms, Task task, std::weak_ptr<const void> guard) {
    return callAt(now() + millisToMicros(std::max(0.0, ms)), std::move(task), std::move(guard));
}

void Scheduler::cancel(TaskId id) {
    live_.erase(id);
}

void Scheduler::postFromAnyThread(Task task) {
    std::lock_guard<std::mutex> lock(inboxMutex_);
    inbox_.push_back(std::move(task));
}

void Scheduler::drainInbox() {
    std::vector<Task> posted;
    {
        std::lock_guard<std::mutex> lock(inboxMutex_);
        posted.swap(inbox_);
    }
    for (auto& task : posted) {
        callAt(now(), std::move(task));
    }
}

bool Scheduler::runOne(Micros limit) {
    while (!queue_.empty()) {
        if (queue_.top().due > limit) {
            return false;
        }
        Entry entry = queue_.top();
        queue_.pop();
        // The id goes before the call, so a task that cancels itself changes nothing.
        if (live_.erase(entry.id) == 0) {
            continue;  // cancelled
        }
        std::shared_ptr<const void> keepAlive;
        if (entry.guarded) {
            keepAlive = entry.guard.lock();
            if (!keepAlive) {
                continue;
            }
        }
        const bool wasInTask = inTask_;
        const Micros wasTime = taskTime_;
        inTask_ = true;
        // A task run from inside another does not see time go back: one due at 150, run within one
        // due at 200, sees 200.
        taskTime_ = std::max(entry.due, wasInTask ? wasTime : entry.due);
        entry.task();
        inTask_ = wasInTask;
        taskTime_ = wasTime;
        return true;
    }
    return false;
}

void Scheduler::runDue(std::size_t maxTasks) {
    drainInbox();
    const Micros limit = clock_.now();
    for (std::size_t n = 0; n < maxTasks; ++n) {
        if (!runOne(limit)) {
            break;
        }
    }
}

void Scheduler::advanceTo(Micros target, VirtualClock& clock) {
    drainInbox();
    while (!queue_.empty() && queue_.top().due <= target) {
        // An overdue task must not turn the clock back.
        clock.set(std::max(clock.now(), queue_.top().due));
        runOne(target);
        drainInbox();
    }
    clock.set(std::max(clock.now(), target));
}

Micros Scheduler::nextDue() const {
    // Cancelled entries are removed lazily, so this may name a cancelled task's time; callers use
    // it only to decide how long they may sleep.
    return queue_.empty() ? -1 : queue_.top().due;
}

void Scheduler::clear() {
    // nextId_ keeps counting, so an id from before the clear cannot cancel a later task.
    queue_ = {};
    live_.clear();
    std::lock_guard<std::mutex> lock(inboxMutex_);
    inbox_.clear();
}

}  // namespace engine
