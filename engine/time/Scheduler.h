#pragma once
// The one queue of work on the app's thread. Frame ticks, delayed calls, timers, tween steps and
// loader completions are all tasks in it, run in order of due time; tasks due at the same time
// run in the order they were scheduled. Nothing runs concurrently with anything else.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <queue>
#include <unordered_set>
#include <vector>

#include "engine/time/Clock.h"

namespace engine {

class Scheduler {
  public:
    using TaskId = std::uint64_t;
    using Task = std::function<void()>;

    explicit Scheduler(Clock& clock) : clock_(clock) {}
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    /// The current time: inside a task, the time that task was due; otherwise the clock's time.
    Micros now() const;

    /// Runs `task` at time `due`. When `guard` is given and has expired by then, the task is
    /// dropped: an object that scheduled a call on itself and was destroyed is never called.
    TaskId callAt(Micros due, Task task, std::weak_ptr<const void> guard = {});
    TaskId callLater(double ms, Task task, std::weak_ptr<const void> guard = {});
    /// Cancels a task that has not run yet; cancelling an unknown or finished task does nothing.
    void cancel(TaskId id);

    /// Safe from any thread: queues `task` to run on the app's thread at the next turn.
    void postFromAnyThread(Task task);

    /// Runs every task due up to the clock's current time (window mode), at most `maxTasks` of
    /// them so that one slow frame cannot stall the loop; the rest wait for the next turn.
    void runDue(std::size_t maxTasks = 100000);
    /// Runs every task due up to `target`, in order, moving a virtual clock to each task's due
    /// time first; the clock ends at `target`.
    void advanceTo(Micros target, VirtualClock& clock);

    /// Due time of the earliest pending task, or -1 when none is queued.
    Micros nextDue() const;
    std::size_t pendingCount() const { return live_.size(); }
    /// Drops every pending task (used when the app restarts).
    void clear();

  private:
    struct Entry {
        Micros due;
        std::uint64_t seq;
        TaskId id;
        Task task;
        std::weak_ptr<const void> guard;
        bool guarded;
    };
    struct Later {
        bool operator()(const Entry& a, const Entry& b) const {
            return a.due != b.due ? a.due > b.due : a.seq > b.seq;
        }
    };

    void drainInbox();
    bool runOne(Micros limit);

    Clock& clock_;
    std::priority_queue<Entry, std::vector<Entry>, Later> queue_;
    std::unordered_set<TaskId> live_;
    std::uint64_t nextSeq_ = 0;
    TaskId nextId_ = 1;
    bool inTask_ = false;
    Micros taskTime_ = 0;

    std::mutex inboxMutex_;
    std::vector<Task> inbox_;
};

}  // namespace engine
