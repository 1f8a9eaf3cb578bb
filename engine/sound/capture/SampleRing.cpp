/*
 * Hands floats from one thread to another without a lock: write moves only tail_, while readAll
 * and clear move only head_. Each index is stored with release after the slots are used and loaded
 * with acquire by the other side.
 */
#include "engine/sound/capture/SampleRing.h"

#include <bit>

namespace engine {

// A power-of-two size lets a mask replace the modulo: capacity 3 becomes 4, and index 5 lands in
// slot 1.
SampleRing::SampleRing(std::size_t capacity)
    : slots_(std::bit_ceil(capacity < 2 ? std::size_t{2} : capacity)), mask_(slots_.size() - 1) {}

std::size_t SampleRing::write(const float* samples, std::size_t count) {
    const std::size_t tail = tail_.load(std::memory_order_relaxed);
    // The indices run on past the capacity, so their difference is the fill, and a full ring
    // differs from an empty one.
    const std::size_t room = slots_.size() - (tail - head_.load(std::memory_order_acquire));
    const std::size_t n = count < room ? count : room;
    for (std::size_t i = 0; i < n; ++i) {
        slots_[(tail + i) & mask_] = samples[i];
    }
    tail_.store(tail + n, std::memory_order_release);
    if (n < count) {
        dropped_.fetch_add(count - n, std::memory_order_relaxed);
    }
    return n;
}

std::size_t SampleRing::readAll(std::vector<float>& out) {
    const std::size_t head = head_.load(std::memory_order_relaxed);
    const std::size_t tail = tail_.load(std::memory_order_acquire);
    out.reserve(out.size() + (tail - head));
    for (std::size_t i = head; i != tail; ++i) {
        out.push_back(slots_[i & mask_]);
    }
    head_.store(tail, std::memory_order_release);
    return tail - head;
}

void SampleRing::clear() {
    head_.store(tail_.load(std::memory_order_acquire), std::memory_order_release);
}

}  // namespace engine
