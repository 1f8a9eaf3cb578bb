#include "engine/sound/take/TakeTrim.h"

#include <algorithm>
#include <cmath>

#include "engine/sound/take/TakeLevels.h"

namespace engine {

namespace {

/// Windows [first, last) that are all above the threshold.
struct WindowRun {
    std::size_t first = 0;
    std::size_t last = 0;
};

std::vector<WindowRun> voiceRuns(const std::vector<double>& levels, double threshold) {
    std::vector<WindowRun> runs;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        if (levels[i] <= threshold) {
            continue;
        }
        if (!runs.empty() && runs.back().last == i) {
            runs.back().last = i + 1;
        } else {
            runs.push_back({i, i + 1});
        }
    }
    return runs;
}

/// Takes off the runs at either end that are a click rather than a voice: short, and far from
/// the next run. A take that is one short sound keeps it (the checks call it too short).
void dropLoneClicks(std::vector<WindowRun>& runs, std::size_t window, const Take& take,
                    const TakeTrimSettings& settings) {
    const std::size_t clickWindows = take.samplesIn(settings.clickMs) / window;
    const std::size_t gapWindows = take.samplesIn(settings.clickGapMs) / window;
    const auto isClick = [&](const WindowRun& run) { return run.last - run.first <= clickWindows; };
    while (runs.size() >= 2 && isClick(runs.front()) &&
           runs[1].first - runs.front().last >= gapWindows) {
        runs.erase(runs.begin());
    }
    while (runs.size() >= 2 && isClick(runs.back()) &&
           runs.back().first - runs[runs.size() - 2].last >= gapWindows) {
        runs.pop_back();
    }
}

}  // namespace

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
    std::vector<WindowRun> runs = voiceRuns(levels, threshold);
    dropLoneClicks(runs, window, take, settings);
    if (runs.empty()) {
        return {};
    }
    VoiceSpan span;
    span.begin = runs.front().first * window;
    span.end = std::min(take.samples.size(), runs.back().last * window);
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
