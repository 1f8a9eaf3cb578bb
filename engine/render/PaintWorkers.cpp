/*
 * Hands numbered parts of a job to sleeping helper threads and the calling thread. run() posts the
 * job under mutex_ and wakes the helpers; then each thread claims the next index in takeParts()
 * until none is left. The job's pointer and counters are shared and touched only while mutex_ is
 * held. One run() must return before another starts.
 */
#include "engine/render/PaintWorkers.h"

#include <algorithm>

#include "engine/platform/BackgroundThreads.h"

namespace engine {

PaintWorkers::PaintWorkers(unsigned helpers) {
    for (unsigned i = 0; i < helpers; ++i) {
        threads_.emplace_back([this, worker = i + 1] { helperLoop(worker); });
    }
}

PaintWorkers::~PaintWorkers() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) {
        t.join();
    }
}

unsigned PaintWorkers::helpersForThisMachine(unsigned most) {
    if (!backgroundThreadsAvailable()) {
        return 0;
    }
    // hardware_concurrency() may return 0 when the count is unknown; that gives no helpers, as one
    // core does.
    const unsigned cores = std::thread::hardware_concurrency();
    return std::min(most, cores > 1 ? cores - 1 : 0u);
}

void PaintWorkers::run(std::size_t count, const std::function<void(std::size_t, unsigned)>& part) {
    if (threads_.empty() || count < 2) {
        for (std::size_t i = 0; i < count; ++i) {
            part(i, 0);
        }
        return;
    }
    {
        std::lock_guard lock(mutex_);
        part_ = &part;
        count_ = count;
        next_ = 0;
        finished_ = 0;
        ++round_;
    }
    wake_.notify_all();
    takeParts(0);
    std::unique_lock lock(mutex_);
    // next_ reaching count_ only means that all parts are claimed; helpers may still be drawing,
    // and they call through the caller's function object, so wait for finished_.
    done_.wait(lock, [this] { return finished_ == count_; });
    part_ = nullptr;
}

void PaintWorkers::takeParts(unsigned worker) {
    std::unique_lock lock(mutex_);
    while (part_ != nullptr && next_ < count_) {
        const std::size_t index = next_++;
        const auto* part = part_;
        lock.unlock();
        (*part)(index, worker);
        lock.lock();
        if (++finished_ == count_) {
            done_.notify_one();
        }
    }
}

void PaintWorkers::helperLoop(unsigned worker) {
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [&] { return stopping_ || round_ != seen; });
            if (stopping_) {
                return;
            }
            seen = round_;
        }
        takeParts(worker);
    }
}

}  // namespace engine
