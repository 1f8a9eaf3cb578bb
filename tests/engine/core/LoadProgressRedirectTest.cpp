// A load on a worker thread hands its progress over: with a redirect on the worker, its reports
// reach the redirect's sink and never the listener (which draws on the app's thread), while the
// app's thread still reports to the listener; the redirect ends with its scope.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/core/LoadProgress.h"

namespace {

TEST(LoadProgressRedirect, AWorkersReportsGoToItsSinkAndTheAppsThreadsToTheListener) {
    std::vector<double> listened;
    engine::setLoadProgressListener([&listened](double f) { listened.push_back(f); });
    std::vector<double> handedOver;
    std::thread worker([&handedOver] {
        {
            const engine::LoadProgressRedirect redirect(
                [&handedOver](double f) { handedOver.push_back(f); });
            engine::reportLoadProgress(0.25);
            engine::reportLoadProgress(1);
        }
        engine::reportLoadProgress(0.5);  // past its scope: the listener again
    });
    worker.join();
    engine::reportLoadProgress(0.75);
    engine::setLoadProgressListener(nullptr);
    EXPECT_EQ(handedOver, (std::vector<double>{0.25, 1}));
    EXPECT_EQ(listened, (std::vector<double>{0.5, 0.75}));
}

}  // namespace
