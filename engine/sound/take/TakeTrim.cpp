#include "engine/sound/take/TakeTrim.h"

#include <algorithm>
#include <cmath>

#include "engine/sound/take/TakeLevels.h"

namespace engine {

VoiceSpan findVoice(const Take& take, const TakeTrimSettings& settings) {
    const std::size_t window = std::max<std::size_t>(1, take.samplesIn(settings.windowMs));
    const std::vector<double> levels = windowLevelsDb(take.samples, window);
    if (levels.empty()) {
        return {};
    }
    const RoomLevels room = roomLevels(levels);
    if (room.loudestDb < settings.floorDb ||
        room.loudestDb < room.noiseDb + settings.aboveNoiseDb) {
        return {};  // nothing rises above the room
    }
    const double threshold = voiceThresholdDb(room, settings);
    const auto isVoice = [threshold](double db) { return db > threshold; };
    const auto first = std::find_if(levels.begin(), levels.end(), isVoice);
    const auto last = std::find_if(levels.rbegin(), levels.rend(), isVoice);
    VoiceSpan span;
    span.begin = static_cast<std::size_t>(first - levels.begin()) * window;
    span.end =
        std::min(take.samples.size(), static_cast<std::size_t>(levels.rend() - last) * window);
    return span;
}

Take trimSilence(const Take& take, const TakeTrimSettings& settings) {
    const VoiceSpan voice = findVoice(take, settings);
    Take out;
    out.rate = take.rate;
    if (voice.empty()) {
        return out;
    }
    const std::size_t lead = std::min(voice.begin, take.samplesIn(settings.leadMs));
    const std::size_t tail =
        std::min(take.samples.size() - voice.end, take.samplesIn(settings.tailMs));
    const std::size_t from = voice.begin - lead;
    const std::size_t to = voice.end + tail;
    out.samples.assign(take.samples.begin() + static_cast<std::ptrdiff_t>(from),
                       take.samples.begin() + static_cast<std::ptrdiff_t>(to));
    // Linear ramps over the kept margins: the cut ends start and stop at zero, the voice
    // itself is left as it was.
    for (std::size_t i = 0; i < lead; ++i) {
        out.samples[i] *= static_cast<float>(i) / static_cast<float>(lead);
    }
    const std::size_t n = out.samples.size();
    for (std::size_t i = 0; i < tail; ++i) {
        out.samples[n - 1 - i] *= static_cast<float>(i) / static_cast<float>(tail);
    }
    return out;
}

}  // namespace engine
