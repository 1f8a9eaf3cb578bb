/*
 * Edits 16-bit mono samples in memory. Trimming measures the RMS level of short windows, derives a
 * threshold from the loudest one, keeps the stretch from the first to the last window above it
 * with a little margin, and fades both cut ends. Joining and fitting work in place on the caller's
 * recording, and lengths in milliseconds are converted at that recording's own rate.
 */
#include "tools/content_build/AudioEdit.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

namespace contentbuild {

namespace {

// Rounds to the nearest sample: 5 ms at 22050 Hz is 110.25, so 110. The result is unsigned, so ms
// must not be negative.
std::size_t samplesFor(double ms, int rate) {
    return static_cast<std::size_t>(std::lround(ms * rate / 1000.0));
}

// For n = 4 the gains are 0, 1/4, 1/2 and 3/4, and the sample after the ramp is at full level.
// With n = 0 the loop does not run, so nothing is divided by zero.
void fadeIn(std::vector<std::int16_t>& s, std::size_t n) {
    n = std::min(n, s.size());
    for (std::size_t i = 0; i < n; ++i) {
        s[i] = static_cast<std::int16_t>(s[i] * static_cast<double>(i) / static_cast<double>(n));
    }
}

// Mirrors fadeIn: for n = 4 the gains are 3/4, 1/2, 1/4 and 0, so the last sample is silent.
void fadeOut(std::vector<std::int16_t>& s, std::size_t n) {
    n = std::min(n, s.size());
    const std::size_t start = s.size() - n;
    for (std::size_t i = 0; i < n; ++i) {
        const double gain = static_cast<double>(n - 1 - i) / static_cast<double>(n);
        s[start + i] = static_cast<std::int16_t>(s[start + i] * gain);
    }
}

}  // namespace

std::string TrimSettings::describe() const {
    std::ostringstream out;
    out << "trim w" << windowMs << " f" << floorDb << " p" << belowPeakDb << " l" << leadMs << " t"
        << tailMs << " fi" << fadeInMs << " fo" << fadeOutMs;
    return out.str();
}

MonoPcm trimSilence(const MonoPcm& in, const TrimSettings& settings) {
    MonoPcm out;
    out.rate = in.rate;
    const std::size_t window = std::max<std::size_t>(1, samplesFor(settings.windowMs, in.rate));
    // Rounds up, so a shorter last window is measured too: 1000 samples in windows of 110 make 10,
    // the last holding 10 samples.
    const std::size_t count = (in.samples.size() + window - 1) / window;
    if (count == 0) {
        return out;
    }
    std::vector<double> level(count, 0);
    double peak = 0;
    for (std::size_t w = 0; w < count; ++w) {
        const std::size_t begin = w * window;
        const std::size_t end = std::min(in.samples.size(), begin + window);
        double sum = 0;
        for (std::size_t i = begin; i < end; ++i) {
            const double v = in.samples[i] / 32768.0;
            sum += v * v;
        }
        level[w] = std::sqrt(sum / static_cast<double>(end - begin));
        peak = std::max(peak, level[w]);
    }
    if (peak <= 0) {
        return out;
    }
    // The higher limit wins. With the defaults a peak of 0.5 gives 0.005, above the floor of about
    // 0.004; a peak of 0.1 gives 0.001, so the floor decides.
    const double threshold = std::max(std::pow(10.0, settings.floorDb / 20.0),
                                      peak * std::pow(10.0, settings.belowPeakDb / 20.0));
    std::size_t first = count, last = 0;
    for (std::size_t w = 0; w < count; ++w) {
        if (level[w] > threshold) {
            first = std::min(first, w);
            last = w;
        }
    }
    if (first == count) {
        return out;
    }
    const std::size_t lead = samplesFor(settings.leadMs, in.rate);
    const std::size_t tail = samplesFor(settings.tailMs, in.rate);
    // Compared before subtracting, since an unsigned difference below zero would wrap to a huge
    // index.
    const std::size_t begin = first * window > lead ? first * window - lead : 0;
    const std::size_t end = std::min(in.samples.size(), (last + 1) * window + tail);
    out.samples.assign(in.samples.begin() + static_cast<std::ptrdiff_t>(begin),
                       in.samples.begin() + static_cast<std::ptrdiff_t>(end));
    fadeIn(out.samples, samplesFor(settings.fadeInMs, in.rate));
    fadeOut(out.samples, samplesFor(settings.fadeOutMs, in.rate));
    return out;
}

// The samples of part are copied without conversion, so both must have the same rate.
void appendWithPause(MonoPcm& whole, const MonoPcm& part, double pauseMs) {
    if (!whole.samples.empty() && !part.samples.empty()) {
        whole.samples.insert(whole.samples.end(), samplesFor(pauseMs, whole.rate), 0);
    }
    whole.samples.insert(whole.samples.end(), part.samples.begin(), part.samples.end());
}

void fitToLength(MonoPcm& pcm, std::size_t samples, double fadeOutMs) {
    if (pcm.samples.size() > samples) {
        // Cut first, so that the fade falls on the new end and not on samples about to be dropped.
        pcm.samples.resize(samples);
        fadeOut(pcm.samples, samplesFor(fadeOutMs, pcm.rate));
    } else {
        pcm.samples.resize(samples, 0);
    }
}

}  // namespace contentbuild
