// The debug log: from several threads at once, as at the window's start, when the library is
// read (and its faults logged) on a worker while the main thread opens the window; and routine
// lines, which stay off the terminal so that a start that goes well prints nothing.

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/files/LogCapture.h"

namespace {

TEST(DebugLog, LinesFromManyThreadsAreEachKeptWholeAndNoneIsLost) {
    constexpr int kThreads = 8, kLines = 2000;
    lumivara_test::LogCapture capture;
    engine::DebugLog::instance().setQuiet(true);
    std::vector<std::thread> writers;
    for (int t = 0; t < kThreads; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) {
                engine::logLine("thread " + std::to_string(t) + " line " + std::to_string(i) +
                                " of a long enough text to take a while to copy");
            }
        });
    }
    for (std::thread& w : writers) {
        w.join();
    }
    engine::DebugLog::instance().setQuiet(false);
    const std::set<std::string> kept(capture.lines().begin(), capture.lines().end());
    ASSERT_EQ(capture.lines().size(), std::size_t{kThreads * kLines});
    EXPECT_EQ(kept.size(), std::size_t{kThreads * kLines});
    EXPECT_EQ(kept.count("thread 7 line 1999 of a long enough text to take a while to copy"), 1u);
}

TEST(DebugLog, RoutineLinesAreKeptButNeverReachTheTerminal) {
    ASSERT_FALSE(engine::DebugLog::instance().writesToFile());
    lumivara_test::LogCapture capture;
    ::testing::internal::CaptureStderr();
    engine::logRoutine("window: first frame presented");
    engine::logLine("picture art/x.png: cannot be read");
    const std::string terminal = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(terminal, "picture art/x.png: cannot be read\n");
    EXPECT_EQ(capture.lines(), (std::vector<std::string>{"window: first frame presented",
                                                         "picture art/x.png: cannot be read"}));
}

}  // namespace
