#pragma once
// Takes made in the test: tones with silence round them, a room's hiss, clipped tones. Small
// and exact, so a test can say where the voice starts and ends to the sample.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/sound/take/Take.h"

namespace take_test {

constexpr double kPi = 3.14159265358979323846;

struct Burst {
    double silenceBeforeMs = 300;
    double toneMs = 500;
    double silenceAfterMs = 300;
    float amplitude = 0.3f;
    double hz = 220;
    /// The room's hiss under everything, in dBFS RMS; below -150 for none.
    double noiseDb = -200;
    /// A fricative before the tone (noise at this many dB below the tone's amplitude), part of
    /// the voice; 0 ms for none.
    double consonantMs = 0;
    double consonantBelowDb = 24;
};

inline std::size_t samplesIn(double ms) {
    return static_cast<std::size_t>(ms * engine::kCaptureRate / 1000.0 + 0.5);
}

/// The burst as a take; the voice runs from `voiceBegin(b)` to `voiceEnd(b)`.
inline engine::Take makeBurst(const Burst& b, std::uint32_t seed = 7) {
    engine::Take take;
    const std::size_t before = samplesIn(b.silenceBeforeMs);
    const std::size_t consonant = samplesIn(b.consonantMs);
    const std::size_t tone = samplesIn(b.toneMs);
    const std::size_t after = samplesIn(b.silenceAfterMs);
    take.samples.assign(before + consonant + tone + after, 0.0f);
    std::mt19937 random(seed);
    std::normal_distribution<float> gauss(0.0f, 1.0f);
    const float consonantLevel =
        b.amplitude * static_cast<float>(std::pow(10.0, -b.consonantBelowDb / 20));
    for (std::size_t i = 0; i < consonant; ++i) {
        take.samples[before + i] = std::clamp(gauss(random) * consonantLevel, -1.0f, 1.0f);
    }
    for (std::size_t i = 0; i < tone; ++i) {
        const double t = static_cast<double>(i) / engine::kCaptureRate;
        take.samples[before + consonant + i] =
            b.amplitude * static_cast<float>(std::sin(2 * kPi * b.hz * t));
    }
    if (b.noiseDb > -150) {
        const auto noise = static_cast<float>(std::pow(10.0, b.noiseDb / 20));
        for (float& v : take.samples) {
            v += gauss(random) * noise;
        }
    }
    return take;
}

inline std::size_t voiceBegin(const Burst& b) {
    return samplesIn(b.silenceBeforeMs);
}
inline std::size_t voiceEnd(const Burst& b) {
    return samplesIn(b.silenceBeforeMs) + samplesIn(b.consonantMs) + samplesIn(b.toneMs);
}

/// A tone driven past full scale and flattened there, as an overloaded microphone gives it.
inline engine::Take clippedTone(double ms, float drive) {
    engine::Take take = makeBurst(
        {.silenceBeforeMs = 200, .toneMs = ms, .silenceAfterMs = 200, .amplitude = drive});
    for (float& v : take.samples) {
        v = std::clamp(v, -1.0f, 1.0f);
    }
    return take;
}

/// Milliseconds between two sample positions.
inline double msBetween(std::size_t a, std::size_t b) {
    const double d = a > b ? static_cast<double>(a - b) : static_cast<double>(b - a);
    return 1000.0 * d / engine::kCaptureRate;
}

}  // namespace take_test
