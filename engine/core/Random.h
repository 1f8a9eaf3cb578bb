#pragma once
// The one source of randomness. Seeded from the command line so that a run can be repeated.

#include <cstdint>
#include <random>

namespace engine {

class Random {
  public:
    explicit Random(std::uint64_t seed = 1) : engine_(seed) {}
    void reseed(std::uint64_t seed) { engine_.seed(seed); }
    /// Uniform in [0, 1).
    double next() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }

  private:
    std::mt19937_64 engine_;
};

}  // namespace engine
