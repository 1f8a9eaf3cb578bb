#include "engine/sound/take/TakeLoudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace engine {

namespace {

/// The measure's gating blocks are 400 ms long; a shorter item (a syllable) is measured as
/// the take said again and again until this long, which gives the loudness of its own sound
/// rather than of the sound diluted by silence.
constexpr double kShortestMeasuredSeconds = 0.5;
constexpr double kQuietestLufs = -70;

struct StateCloser {
    void operator()(ebur128_state* state) const { ebur128_destroy(&state); }
};

double gainOf(double db) {
    return std::pow(10.0, db / 20.0);
}

/// Per-sample gains that keep every sample of `samples` under `ceiling`: the gain each sample
/// needs, then smoothed without ever rising above that need, over ~2 ms before a peak (no
/// click as it comes down) and ~40 ms after it (no pumping on the way back).
std::vector<float> limiterGains(const std::vector<float>& samples, float ceiling, int rate) {
    const std::size_t n = samples.size();
    std::vector<float> gain(n, 1.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const float magnitude = std::fabs(samples[i]);
        if (magnitude > ceiling) {
            gain[i] = ceiling / magnitude;
        }
    }
    const auto step = [rate](double ms) {
        return static_cast<float>(1.0 - std::exp(-1000.0 / (ms * rate)));
    };
    const float release = step(40);
    const float attack = step(2);
    for (std::size_t i = 1; i < n; ++i) {
        gain[i] = std::min(gain[i], gain[i - 1] + (1.0f - gain[i - 1]) * release);
    }
    for (std::size_t i = n; i-- > 1;) {
        gain[i - 1] = std::min(gain[i - 1], gain[i] + (1.0f - gain[i]) * attack);
    }
    return gain;
}

Take scaled(const Take& take, double gainDb, float ceiling, bool& limited) {
    Take out = take;
    const auto gain = static_cast<float>(gainOf(gainDb));
    float peak = 0;
    for (float& v : out.samples) {
        v *= gain;
        peak = std::max(peak, std::fabs(v));
    }
    limited = peak > ceiling;
    if (limited) {
        const std::vector<float> gains = limiterGains(out.samples, ceiling, out.rate);
        for (std::size_t i = 0; i < out.samples.size(); ++i) {
            out.samples[i] = std::clamp(out.samples[i] * gains[i], -ceiling, ceiling);
        }
    }
    return out;
}

}  // namespace

std::optional<double> integratedLoudness(const Take& take) {
    if (take.samples.empty() || take.rate <= 0) {
        return std::nullopt;
    }
    std::unique_ptr<ebur128_state, StateCloser> state(
        ebur128_init(1, static_cast<unsigned long>(take.rate), EBUR128_MODE_I));
    if (!state) {
        return std::nullopt;
    }
    const std::size_t wanted = take.samplesIn(1000.0 * kShortestMeasuredSeconds);
    std::size_t fed = 0;
    do {
        if (ebur128_add_frames_float(state.get(), take.samples.data(), take.samples.size()) !=
            EBUR128_SUCCESS) {
            return std::nullopt;
        }
        fed += take.samples.size();
    } while (fed < wanted);
    double lufs = 0;
    if (ebur128_loudness_global(state.get(), &lufs) != EBUR128_SUCCESS || !std::isfinite(lufs) ||
        lufs < kQuietestLufs) {
        return std::nullopt;
    }
    return lufs;
}

LevelledTake levelLoudness(const Take& take, const LoudnessSettings& settings) {
    LevelledTake result;
    result.before = integratedLoudness(take);
    if (!result.before) {
        result.take = take;
        return result;
    }
    // Held-down peaks take some loudness with them; further passes make it up.
    double gainDb = std::min(settings.maxGainDb, settings.targetLufs - *result.before);
    for (int pass = 0; pass < 6; ++pass) {
        result.take = scaled(take, gainDb, settings.peakCeiling, result.limited);
        result.gainDb = gainDb;
        result.after = integratedLoudness(result.take);
        if (!result.limited || !result.after) {
            break;
        }
        const double shortBy = settings.targetLufs - *result.after;
        if (shortBy < 0.2 || gainDb >= settings.maxGainDb) {
            break;
        }
        gainDb = std::min(settings.maxGainDb, gainDb + shortBy);
    }
    return result;
}

}  // namespace engine
