#pragma once
// Small helpers shared by the pages and the game.

namespace lumivara {

class Utils {
  public:
    /// A whole number drawn uniformly from `min` to `max`, both included, from the run's
    /// seeded randomness: floor(r * (max - min + 1)) + min for r in [0, 1).
    static int randomRange(int min, int max);
    /// A number drawn uniformly from [0, 1), from the run's seeded randomness.
    static double random();
};

}  // namespace lumivara
