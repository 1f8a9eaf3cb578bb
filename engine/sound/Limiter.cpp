#include "engine/sound/Limiter.h"

#include <cmath>

namespace engine {

Limiter::Limiter(float threshold, float releaseSeconds, int rate)
    : threshold_(threshold),
      releaseCoeff_(std::exp(-1.0f / (releaseSeconds * static_cast<float>(rate)))) {}

void Limiter::process(float* s, int frames) {
    float g = gain_;
    for (int i = 0; i < frames; ++i) {
        float& l = s[2 * i];
        float& r = s[2 * i + 1];
        // Anything not finite (a corrupt voice should never produce it, but one bad value must
        // not poison the gain for ever) becomes silence.
        if (!std::isfinite(l)) {
            l = 0.0f;
        }
        if (!std::isfinite(r)) {
            r = 0.0f;
        }
        if (g < 1.0f) {
            // Exponential return towards 1; snap once indistinguishable so that the quiet
            // path is exact again.
            g = 1.0f - (1.0f - g) * releaseCoeff_;
            if (g > 0.99999f) {
                g = 1.0f;
            }
        }
        const float peak = std::fmax(std::fabs(l), std::fabs(r));
        if (peak * g > threshold_) {
            g = threshold_ / peak;
        }
        if (g != 1.0f) {
            l *= g;
            r *= g;
        }
    }
    gain_ = g;
}

}  // namespace engine
