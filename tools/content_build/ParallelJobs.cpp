/*
 * Lets a pool of workers draw job indices from one shared atomic counter, then joins them all
 * before returning, so what the jobs wrote is visible to the caller.
 */
#include "tools/content_build/ParallelJobs.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace contentbuild {

void runJobs(std::size_t count, unsigned threads, const std::function<void(std::size_t)>& job) {
    if (count == 0) {
        return;
    }
    if (threads == 0) {
        threads = std::max(1u, std::thread::hardware_concurrency());
    }
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, count));
    std::atomic<std::size_t> next{0};
    auto worker = [&] {
        // Each increment hands out a distinct index, so no job runs twice; an index at or past
        // count just ends that worker.
        for (std::size_t i = next++; i < count; i = next++) {
            job(i);
        }
    };
    if (threads == 1) {
        worker();
        return;
    }
    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (unsigned t = 0; t < threads; ++t) {
        pool.emplace_back(worker);
    }
    for (std::thread& t : pool) {
        t.join();
    }
}

}  // namespace contentbuild
