#pragma once
// A fixed ring of float samples between one producer thread (a capture device's callback) and
// one consumer (the app's thread). The producer never waits: what does not fit is counted as
// dropped, since blocking an audio callback would lose more than it saves.

#include <atomic>
#include <cstddef>
#include <vector>

namespace engine {

class SampleRing {
  public:
    /// Room for `capacity` samples (rounded up to a power of two).
    explicit SampleRing(std::size_t capacity);

    /// Producer side: appends as many of `samples` as fit; returns how many did.
    std::size_t write(const float* samples, std::size_t count);
    /// Consumer side: moves every queued sample to the end of `out`; returns how many.
    std::size_t readAll(std::vector<float>& out);
    /// Consumer side, with the producer idle: empties the ring.
    void clear();

    std::size_t dropped() const { return dropped_.load(std::memory_order_relaxed); }

  private:
    std::vector<float> slots_;
    std::size_t mask_;
    alignas(64) std::atomic<std::size_t> head_{0};
    alignas(64) std::atomic<std::size_t> tail_{0};
    std::atomic<std::size_t> dropped_{0};
};

}  // namespace engine
