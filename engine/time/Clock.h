#pragma once
// Time as the engine sees it. Nothing in the engine or the app reads the wall clock directly:
// the window mode uses RealClock, headless runs and tests a VirtualClock advanced by hand.

#include <cstdint>

namespace engine {

/// Microseconds since the clock's own origin.
using Micros = std::int64_t;

constexpr Micros millisToMicros(double ms) {
    return static_cast<Micros>(ms * 1000.0 + 0.5);
}

class Clock {
  public:
    virtual ~Clock() = default;
    virtual Micros now() const = 0;
};

/// Monotonic time since construction.
class RealClock final : public Clock {
  public:
    RealClock();
    Micros now() const override;

  private:
    std::int64_t originNanos_;
};

/// Time that moves only when told to.
class VirtualClock final : public Clock {
  public:
    Micros now() const override { return now_; }
    void set(Micros t) { now_ = t; }
    void advance(Micros dt) { now_ += dt; }

  private:
    Micros now_ = 0;
};

}  // namespace engine
