/*
 * Turns samples into window levels in dB, the levels into a noise and a loudest figure, and those
 * into the threshold that separates voice from room.
 */
#include "engine/sound/take/TakeLevels.h"

#include <algorithm>
#include <cmath>

namespace engine {

double magnitudeDb(double magnitude) {
    return magnitude > 0 ? std::max(kSilenceDb, 20.0 * std::log10(magnitude)) : kSilenceDb;
}

// `window` must be at least 1, since it divides the sample count and advances the loop.
std::vector<double> windowLevelsDb(const std::vector<float>& samples, std::size_t window) {
    std::vector<double> levels;
    levels.reserve(samples.size() / window + 1);
    for (std::size_t start = 0; start < samples.size(); start += window) {
        const std::size_t end = std::min(samples.size(), start + window);
        double sum = 0;
        for (std::size_t i = start; i < end; ++i) {
            sum += static_cast<double>(samples[i]) * samples[i];
        }
        levels.push_back(magnitudeDb(std::sqrt(sum / static_cast<double>(end - start))));
    }
    return levels;
}

RoomLevels roomLevels(const std::vector<double>& levels) {
    RoomLevels room;
    if (levels.empty()) {
        return room;
    }
    std::vector<double> sorted = levels;
    // Fifty windows give index 5, and fewer than ten give index 0, the quietest.
    const auto tenth = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 10);
    std::nth_element(sorted.begin(), tenth, sorted.end());
    room.noiseDb = std::min(*tenth, kLoudestRoomDb);
    room.loudestDb = *std::max_element(levels.begin(), levels.end());
    return room;
}

double voiceThresholdDb(const RoomLevels& room, const TakeTrimSettings& settings) {
    // With default settings, noise -60 and loudest -10 give min(-48, -30) = -48, which beats -50
    // and -54 and becomes the threshold.
    const double relative =
        std::min(room.noiseDb + settings.aboveNoiseDb, room.loudestDb + settings.belowPeakDb);
    return std::max({settings.floorDb, room.noiseDb + 6.0, relative});
}

}  // namespace engine
