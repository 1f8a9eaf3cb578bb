/*
 * Stretches or shrinks interleaved PCM by reading the input at fractional positions and blending
 * the two nearest frames, channel by channel.
 */
#include "engine/sound/Resampler.h"

namespace engine {

std::vector<std::int16_t> resampleLinear(const std::vector<std::int16_t>& in, int channels,
                                         int fromRate, int toRate) {
    if (fromRate == toRate || channels < 1 || fromRate <= 0 || toRate <= 0) {
        return in;
    }
    const std::int64_t inFrames = static_cast<std::int64_t>(in.size()) / channels;
    if (inFrames == 0) {
        return {};
    }
    // Three frames going from 22050 to 44100 Hz give 2 * 44100 / 22050 + 1 = 5 frames; output
    // frame 1 then falls halfway between input frames 0 and 1.
    const std::int64_t outFrames = (inFrames - 1) * toRate / fromRate + 1;
    std::vector<std::int16_t> out(static_cast<std::size_t>(outFrames * channels));
    for (std::int64_t j = 0; j < outFrames; ++j) {
        // Exact position j * fromRate / toRate as a whole part and a remainder, so long files
        // accumulate no rounding drift.
        const std::int64_t num = j * fromRate;
        const std::int64_t i = num / toRate;
        const double frac = static_cast<double>(num % toRate) / toRate;
        // The position reaches the last input frame only with a zero fraction, so this clamp
        // changes no value and just keeps the read in bounds.
        const std::int64_t next = i + 1 < inFrames ? i + 1 : i;
        for (int c = 0; c < channels; ++c) {
            const double a = in[static_cast<std::size_t>(i * channels + c)];
            const double b = in[static_cast<std::size_t>(next * channels + c)];
            const double v = a + (b - a) * frac;
            // The cast truncates toward zero, so half is added away from zero to round to nearest:
            // -2.5 becomes -3.
            out[static_cast<std::size_t>(j * channels + c)] =
                static_cast<std::int16_t>(v < 0 ? v - 0.5 : v + 0.5);
        }
    }
    return out;
}

}  // namespace engine
