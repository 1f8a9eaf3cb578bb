#pragma once
// A few threads that share out the parts of one frame's drawing: run() hands out the parts, the
// calling thread drawing its share too, and returns when all are drawn. The threads sleep
// between frames.

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

class PaintWorkers {
  public:
    /// `helpers` threads besides the caller's; 0 draws everything on the caller's.
    explicit PaintWorkers(unsigned helpers);
    ~PaintWorkers();
    PaintWorkers(const PaintWorkers&) = delete;
    PaintWorkers& operator=(const PaintWorkers&) = delete;

    /// Helpers for this machine: one fewer than its cores, at most `most`.
    static unsigned helpersForThisMachine(unsigned most);

    /// Threads taking part in run(), the caller's included.
    unsigned size() const { return static_cast<unsigned>(threads_.size()) + 1; }
    /// Calls part(index, worker) once for every index below `count`, on the helpers and the
    /// calling thread (worker 0), and returns when every call has returned.
    void run(std::size_t count, const std::function<void(std::size_t, unsigned)>& part);

  private:
    void helperLoop(unsigned worker);
    void takeParts(unsigned worker);

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    const std::function<void(std::size_t, unsigned)>* part_ = nullptr;
    std::size_t count_ = 0;
    std::size_t next_ = 0;      // the next part to hand out
    std::size_t finished_ = 0;  // parts drawn
    std::uint64_t round_ = 0;   // bumped by each run(), so sleeping helpers see new work
    bool stopping_ = false;
};

}  // namespace engine
