// Tap to first sample: from a pointer press and release, through the input router, to a tap
// handler that does what the app's page controllers do (stop all sound, then play a labelled
// segment of a sound-bound clip), to the first non-silent sample of that segment leaving the
// mixer in a 256-frame device buffer.
//
// Two ways of putting a figure on it:
//
//   BM_TapToFirstSample         the work itself, timed exactly: the tap's handling on the app's
//                               thread plus the mixing of the buffer that carries the sample.
//                               A real device asks for that buffer at its own pace, so the
//                               figure adds one whole buffer period (256 / 44100 s = 5.80 ms),
//                               the longest a command can wait for the next callback (the mean
//                               wait is half of it):  tap_to_sample_ms = work + 5.80 ms.
//   BM_TapToFirstSample_Paced   a device thread that renders a buffer every period, woken by
//                               the clock as a sound card would; taps come at random moments
//                               of its cycle, and the time runs until the callback that carries
//                               the first non-silent sample returns. Mean and worst case.
//
// Neither counts what lies after the callback (the driver and hardware buffers), which no
// code of ours can shorten.
//
// BM_ShowPageWithRecording and BM_AssetPlay* show where decoding happens instead: when the page
// is shown, and on the first play of an asset only.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>
#include <vector>

#include "engine/display/Button.h"
#include "engine/input/InputEvents.h"
#include "engine/library/SymbolLibrary.h"
#include "engine/runtime/Runtime.h"
#include "engine/sound/AudioFormat.h"
#include "engine/sound/ClipSoundDecorator.h"
#include "engine/sound/SoundDecoder.h"
#include "engine/sound/SoundSystem.h"
#include "engine/sound/WavWriter.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kBufferFrames = 256;
constexpr double kBufferPeriodMs = 1000.0 * kBufferFrames / engine::kMixRate;

/// A device whose buffers the benchmark pulls itself (no thread of SDL's).
class BenchDevice final : public engine::AudioOutput {
  public:
    const char* name() const override { return "bench"; }
    bool realTime() const override { return true; }
    int bufferFrames() const override { return kBufferFrames; }
    void advanceTo(engine::Micros) override {}
};

void writeWav(const fs::path& path, const std::vector<std::int16_t>& samples) {
    engine::writeWavFile(path.string(), samples, 1, 44100);
}

/// A content folder with one long recording: 300 frames (10 s) of speech-like tone, never
/// silent, so the segment's very first sample is the one to wait for.
struct BenchContent {
    fs::path dir =
        fs::temp_directory_path() / ("lumivara-bench-sound-" + std::to_string(::getpid()));
    BenchContent() {
        fs::create_directories(dir / "sound");
        std::vector<std::int16_t> s(300 * 1470);
        for (std::size_t i = 0; i < s.size(); ++i) {
            s[i] = static_cast<std::int16_t>(
                2000 + 8000 * std::sin(2 * 3.14159265 * 180 * static_cast<double>(i) / 44100));
        }
        writeWav(dir / "sound" / "talk_rec.wav", s);
        writeWav(dir / "sound" / "intro.wav", std::vector<std::int16_t>(5 * 44100, 1200));
    }
    ~BenchContent() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

constexpr const char* kLibrary = R"(
symbol Talk frames=300
  label 10 _2
  audio talk_rec
end
symbol Btn kind=button
  rect - w=120 h=80 fill=#3070c0
end
symbol Page frames=1
  child mcSound1 Talk
  child btn2 Btn x=300 y=600
end
)";

/// The app in miniature: a page with a sound clip and a button whose tap stops all sound and
/// plays the clip's segment "_2", on a sound system whose buffers the benchmark pulls.
struct TapWorld {
    BenchContent content;
    engine::SymbolLibrary library;
    engine::Runtime runtime{engine::Runtime::Options{true, 1}};
    std::shared_ptr<engine::SoundSystem> sound = engine::SoundSystem::createWith(
        runtime.clock(), content.dir.string(),
        [](engine::Mixer&) { return std::make_unique<BenchDevice>(); });
    std::shared_ptr<engine::Clip> page;
    engine::Clip* talk = nullptr;
    engine::Point press{360, 640};

    TapWorld() {
        engine::installClipSound(library, sound);
        library.addText(kLibrary, "bench.lib");
        if (!library.finish()) {
            std::fprintf(stderr, "bench library does not load\n");
            std::abort();
        }
        page = library.createAs<engine::Clip>("Page");
        runtime.stage().addChild(page);
        page->runPendingEntry();
        talk = page->childAs<engine::Clip>("mcSound1");
        talk->gotoAndStop(1);
        auto* button = page->childByName("btn2");
        button->addEventListener(engine::PointerEvent::TAP,
                                 engine::Listener::keyed(this, &press, [this](engine::Event&) {
                                     sound->stopAll();
                                     talk->gotoAndPlay("_2");
                                 }));
    }
    ~TapWorld() {
        page.reset();
        runtime.stage().removeAllChildren();
    }
    void tap() {
        runtime.input().pointerDown(press, true);
        runtime.input().pointerUp(press, true);
    }
    /// Back to silence, with the device having taken the stop.
    void reset(std::vector<float>& block) {
        talk->gotoAndStop(1);
        sound->stopAll();
        sound->mixer().render(block.data(), kBufferFrames);
        sound->update();
    }
};

bool audible(const std::vector<float>& block) {
    for (float v : block) {
        if (v != 0.0f) {
            return true;
        }
    }
    return false;
}

void BM_TapToFirstSample(benchmark::State& state) {
    TapWorld world;
    std::vector<float> block(2 * kBufferFrames);
    double totalSeconds = 0;
    std::int64_t buffers = 0;
    for (auto _ : state) {
        world.reset(block);
        const auto t0 = Clock::now();
        world.tap();
        do {
            world.sound->mixer().render(block.data(), kBufferFrames);
            ++buffers;
        } while (!audible(block) && buffers < 1000000);
        const auto t1 = Clock::now();
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        totalSeconds += seconds;
        state.SetIterationTime(seconds);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["buffers_until_sound"] = static_cast<double>(buffers) / n;
    state.counters["work_us"] = 1e6 * totalSeconds / n;
    state.counters["buffer_period_ms"] = kBufferPeriodMs;
    state.counters["tap_to_sample_ms"] = 1e3 * totalSeconds / n + kBufferPeriodMs;
}
BENCHMARK(BM_TapToFirstSample)->UseManualTime()->Unit(benchmark::kMicrosecond);

void BM_TapToFirstSample_Paced(benchmark::State& state) {
    TapWorld world;
    std::vector<float> block(2 * kBufferFrames);
    world.reset(block);

    std::atomic<bool> running{true};
    std::atomic<bool> armed{false};
    std::atomic<std::int64_t> emittedNs{0};
    const auto period = std::chrono::nanoseconds(static_cast<std::int64_t>(kBufferPeriodMs * 1e6));
    // The device: one buffer per period, on the clock, like a sound card's interrupt.
    std::thread device([&] {
        std::vector<float> buffer(2 * kBufferFrames);
        auto next = Clock::now();
        while (running.load(std::memory_order_relaxed)) {
            next += period;
            std::this_thread::sleep_until(next);
            world.sound->mixer().render(buffer.data(), kBufferFrames);
            if (armed.load(std::memory_order_acquire) && audible(buffer)) {
                armed.store(false, std::memory_order_relaxed);
                emittedNs.store(Clock::now().time_since_epoch().count(), std::memory_order_release);
            }
        }
    });

    std::mt19937 random(7);
    std::uniform_int_distribution<int> phaseUs(0, static_cast<int>(kBufferPeriodMs * 1000));
    double total = 0, worst = 0;
    for (auto _ : state) {
        // Silence, then a tap at a random moment of the device's cycle.
        world.talk->gotoAndStop(1);
        world.sound->stopAll();
        std::this_thread::sleep_for(period * 2 + std::chrono::microseconds(phaseUs(random)));
        world.sound->update();
        emittedNs.store(0);
        armed.store(true, std::memory_order_release);
        const auto t0 = Clock::now();
        world.tap();
        std::int64_t emitted = 0;
        while ((emitted = emittedNs.load(std::memory_order_acquire)) == 0) {
            std::this_thread::yield();
        }
        const double seconds =
            std::chrono::duration<double>(Clock::time_point(Clock::duration(emitted)) - t0).count();
        total += seconds;
        worst = std::max(worst, seconds);
        state.SetIterationTime(seconds);
    }
    running = false;
    device.join();
    state.counters["mean_ms"] = 1e3 * total / static_cast<double>(state.iterations());
    state.counters["worst_ms"] = 1e3 * worst;
}
BENCHMARK(BM_TapToFirstSample_Paced)
    ->UseManualTime()
    ->Iterations(400)
    ->Unit(benchmark::kMillisecond);

/// Showing a page decodes its clip's recording (10 s of WAV here): the cost lands on the page
/// change, not on the tap.
void BM_ShowPageWithRecording(benchmark::State& state) {
    TapWorld world;
    world.page.reset();  // nothing else holds the recording: each showing decodes it afresh
    world.talk = nullptr;
    world.runtime.stage().removeAllChildren();
    world.sound->mixer().render(nullptr, 0);
    world.sound->update();
    for (auto _ : state) {
        auto page = world.library.createAs<engine::Clip>("Page");
        world.runtime.stage().addChild(page);
        page->runPendingEntry();
        world.runtime.stage().removeChild(page.get());
        page.reset();
        world.sound->mixer().render(nullptr, 0);
        world.sound->update();  // the recording is let go with its page
    }
    state.counters["recording_s"] = 10;
}
BENCHMARK(BM_ShowPageWithRecording)->Unit(benchmark::kMillisecond);

/// Decoding Ogg Vorbis, what the built content ships, per second of mono audio: the part of a
/// page change that grows with the length of its recordings.
void BM_DecodeVorbisPerSecond(benchmark::State& state) {
    const fs::path file = fs::path(__FILE__).parent_path().parent_path() / "tests" / "fixtures" /
                          "sound" / "tone.ogg";
    for (auto _ : state) {
        auto buffer = engine::decodeSoundFile(file.string(), "tone");
        if (buffer->frames() != engine::kMixRate) {
            state.SkipWithError("fixture tone.ogg missing or not one second long");
            break;
        }
        benchmark::DoNotOptimize(buffer);
    }
}
BENCHMARK(BM_DecodeVorbisPerSecond)->Unit(benchmark::kMillisecond);

/// Every recording of the built content decoded once, each timed alone: the cost per file and
/// per second of audio, and, from a straight line fitted through (seconds, time) over all the
/// files, what a file costs before its first sample (the decoder's set-up: headers, codebooks)
/// and what each second of audio adds.
void BM_DecodeShippedRecordings(benchmark::State& state) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(LUMIVARA_BUILT_CONTENT) / "sound")) {
        files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        state.SkipWithError("no recordings in the built content");
        return;
    }
    std::vector<double> ms, seconds;
    for (auto _ : state) {
        ms.clear();
        seconds.clear();
        for (const fs::path& file : files) {
            const auto start = std::chrono::steady_clock::now();
            auto buffer = engine::decodeSoundFile(file.string(), file.stem().string());
            ms.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                    .count());
            seconds.push_back(static_cast<double>(buffer->frames()) / engine::kMixRate);
            benchmark::DoNotOptimize(buffer);
        }
    }
    const double n = static_cast<double>(ms.size());
    double sumS = 0, sumMs = 0, sumSS = 0, sumSMs = 0;
    for (std::size_t i = 0; i < ms.size(); ++i) {
        sumS += seconds[i];
        sumMs += ms[i];
        sumSS += seconds[i] * seconds[i];
        sumSMs += seconds[i] * ms[i];
    }
    const double perSecond = (n * sumSMs - sumS * sumMs) / (n * sumSS - sumS * sumS);
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    state.counters["files"] = n;
    state.counters["audio_s"] = sumS;
    state.counters["file_median_ms"] = sorted[sorted.size() / 2];
    state.counters["file_p90_ms"] = sorted[sorted.size() * 9 / 10];
    state.counters["file_max_ms"] = sorted.back();
    state.counters["ms_per_audio_s"] = sumMs / sumS;
    state.counters["fit_setup_ms"] = (sumMs - perSecond * sumS) / n;
    state.counters["fit_ms_per_s"] = perSecond;
}
BENCHMARK(BM_DecodeShippedRecordings)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

/// An asset played for the first time is decoded then (5 s of WAV here); played again soon
/// after, it is still decoded.
void BM_AssetPlayFirstTime(benchmark::State& state) {
    TapWorld world;
    for (auto _ : state) {
        state.PauseTiming();
        world.sound = engine::SoundSystem::createWith(
            world.runtime.clock(), world.content.dir.string(),
            [](engine::Mixer&) { return std::make_unique<BenchDevice>(); });
        state.ResumeTiming();
        auto channel = world.sound->sound("intro").play();
        benchmark::DoNotOptimize(channel);
    }
}
BENCHMARK(BM_AssetPlayFirstTime)->Unit(benchmark::kMicrosecond);

void BM_AssetPlayAgain(benchmark::State& state) {
    TapWorld world;
    std::vector<float> block(2 * kBufferFrames);
    world.sound->sound("intro").play();
    for (auto _ : state) {
        world.sound->stopAll();
        auto channel = world.sound->sound("intro").play();
        world.sound->mixer().render(block.data(), kBufferFrames);
        world.sound->update();
        benchmark::DoNotOptimize(channel);
    }
}
BENCHMARK(BM_AssetPlayAgain)->Unit(benchmark::kMicrosecond);

}  // namespace
