#include "engine/sound/Limiter.h"

#include <cmath>

namespace engine {

Limiter::Limiter(float threshold, float holdSeconds, float releaseSeconds, int rate)
    : threshold_(threshold),
      holdFrames_(static_cast<int>(holdSeconds * static_cast<float>(rate))),
      releaseRatio_(std::exp(-1.0f / (releaseSeconds * static_cast<float>(rate)))) {}

float Limiter::gain() const {
    return envelope_ > threshold_ ? threshold_ / envelope_ : 1.0f;
}

void Limiter::reset() {
    envelope_ = 0.0f;
    hold_ = 0;
}

void Limiter::process(float* s, int frames) {
    float env = envelope_;
    int hold = hold_;
    for (int i = 0; i < frames; ++i) {
        float& l = s[2 * i];
        float& r = s[2 * i + 1];
        // Anything not finite (a corrupt voice should never produce it, but one bad value must
        // not poison the envelope for ever) becomes silence.
        if (!std::isfinite(l)) {
            l = 0.0f;
        }
        if (!std::isfinite(r)) {
            r = 0.0f;
        }
        const float peak = std::fmax(std::fabs(l), std::fabs(r));
        if (peak >= env) {
            env = peak;
            hold = holdFrames_;
        } else if (hold > 0) {
            --hold;
        } else {
            env = std::fmax(peak, env * releaseRatio_);
            // Below the threshold the envelope's exact level no longer matters; following the
            // signal there keeps it from decaying through denormal values in long silences.
            if (env <= threshold_) {
                env = peak;
            }
        }
        if (env > threshold_) {
            const float g = threshold_ / env;
            l *= g;
            r *= g;
        }
    }
    envelope_ = env;
    hold_ = hold;
}

}  // namespace engine
