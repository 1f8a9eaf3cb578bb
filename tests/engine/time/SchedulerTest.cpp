// The one task queue: order by due time, ties in scheduling order, guards, timers.

#include <gtest/gtest.h>

#include <thread>

#include "engine/time/Scheduler.h"
#include "engine/time/Timer.h"

namespace {

using engine::Scheduler;
using engine::Timer;
using engine::VirtualClock;

TEST(Scheduler, RunsByDueTimeAndTiesInTheOrderScheduled) {
    VirtualClock clock;
    Scheduler s(clock);
    std::vector<std::string> order;
    s.callLater(50, [&] { order.push_back("b50"); });
    s.callLater(10, [&] { order.push_back("a10"); });
    s.callLater(50, [&] { order.push_back("c50"); });
    // Scheduled last but due first, so due time outranks scheduling order.
    s.callLater(0, [&] {
        order.push_back("now");
        // Scheduled from inside a task: due at this task's time + 40 = 40, before the 50s.
        s.callLater(40, [&] { order.push_back("d40"); });
        // Also due at 50, but scheduled after b50 and c50, so it runs behind them.
        s.callLater(50, [&] { order.push_back("e50"); });
    });
    // callLater takes milliseconds and advanceTo microseconds: this is 100 ms, past every task.
    // The clock ends at the target, not at the last task's time.
    s.advanceTo(100000, clock);
    EXPECT_EQ(order, (std::vector<std::string>{"now", "a10", "d40", "b50", "c50", "e50"}));
    EXPECT_EQ(clock.now(), 100000);
}

TEST(Scheduler, TasksSeeTheirOwnDueTimeAsNow) {
    VirtualClock clock;
    Scheduler s(clock);
    std::vector<engine::Micros> seen;
    s.callLater(33.3, [&] { seen.push_back(s.now()); });
    s.callLater(70, [&] { seen.push_back(s.now()); });
    s.advanceTo(1000000, clock);
    // Each task sees its own due time, 33.3 ms as 33300, although the advance goes straight to
    // 1000000.
    EXPECT_EQ(seen, (std::vector<engine::Micros>{33300, 70000}));
}

TEST(Scheduler, CancelledAndGuardedTasksDoNotRun) {
    VirtualClock clock;
    Scheduler s(clock);
    int runs = 0;
    auto id = s.callLater(5, [&] { ++runs; });
    s.cancel(id);
    s.cancel(9999);  // unknown: nothing happens
    auto owner = std::make_shared<int>(1);
    s.callLater(
        5, [&] { ++runs; }, owner);
    // The scheduler does not keep the owner alive, so dropping the last reference here disables
    // the task.
    owner.reset();
    s.callLater(5, [&] { runs += 10; });
    // The cancelled task is gone at once, while the one whose owner died still counts until its
    // turn comes.
    EXPECT_EQ(s.pendingCount(), 2u);
    s.advanceTo(10000, clock);
    EXPECT_EQ(runs, 10);
}

TEST(Scheduler, WorkPostedFromAnotherThreadRunsOnTheNextTurn) {
    VirtualClock clock;
    Scheduler s(clock);
    int runs = 0;
    // Joining first ensures the work is already posted, so the zero below shows that posting does
    // not run it.
    std::thread([&] { s.postFromAnyThread([&] { ++runs; }); }).join();
    EXPECT_EQ(runs, 0);
    // Posted work needs a turn but no passing of time.
    s.advanceTo(0, clock);
    EXPECT_EQ(runs, 1);
}

TEST(Timer, RepeatsCountsCompletesAndCanBeStoppedAndRestarted) {
    VirtualClock clock;
    Scheduler s(clock);
    Timer t(s, 100, 3);
    std::vector<std::string> events;
    t.onTimer([&] { events.push_back("tick" + std::to_string(t.currentCount())); });
    t.onComplete([&] { events.push_back("done"); });
    t.start();
    s.advanceTo(250000, clock);
    t.stop();
    s.advanceTo(1000000, clock);
    EXPECT_EQ(events, (std::vector<std::string>{"tick1", "tick2"}));
    // Restarted at 1000 ms, it waits a full 100 ms again, so tick3 comes at 1100 and reaches the
    // repeat count of 3.
    t.start();  // counts on from two
    s.advanceTo(1100000, clock);
    EXPECT_EQ(events, (std::vector<std::string>{"tick1", "tick2", "tick3", "done"}));
    EXPECT_FALSE(t.running());
    t.reset();
    t.onTimer(nullptr);  // detached: it fires and completes without calling anything
    t.start();
    s.advanceTo(1500000, clock);
    EXPECT_EQ(events.back(), "done");
    // onComplete is still attached, so the second run, with ticks at 1200, 1300 and 1400 ms, adds
    // one more "done" to the four earlier events.
    EXPECT_EQ(events.size(), 5u);
}

TEST(Timer, DestroyedTimerNeverFires) {
    VirtualClock clock;
    Scheduler s(clock);
    int runs = 0;
    {
        // The inner block destroys the timer while its first tick, due at 10 ms, is still pending.
        Timer t(s, 10, 0);
        t.onTimer([&] { ++runs; });
        t.start();
    }
    s.advanceTo(100000, clock);
    EXPECT_EQ(runs, 0);
}

}  // namespace
