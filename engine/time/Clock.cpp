/*
 * Gives monotonic time from steady_clock, counted from construction and cut to whole microseconds,
 * so a change of the system's wall clock does not move it.
 */
#include "engine/time/Clock.h"

#include <chrono>

namespace engine {

namespace {
std::int64_t steadyNanos() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

RealClock::RealClock() : originNanos_(steadyNanos()) {}

Micros RealClock::now() const {
    return (steadyNanos() - originNanos_) / 1000;
}

}  // namespace engine
