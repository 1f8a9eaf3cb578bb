// The primer as it ships, on the built content (build/content): how long a page takes to show,
// how long from a tap on an item to the first sample of its recording, and whether paging
// through the whole book leaves recordings decoded behind it.
//
//   BM_PageChange/N         the book shows page N (from page N - 1, as the bar's arrow does) and
//                           the root refreshes the bar: the page's elements are made, its entry
//                           actions and its controller's entry run. Drawing is bench_render's.
//   BM_TapToFirstSample/N   a press and release on the page's busiest item through the input
//                           router: the controller stops all sound, plays the item's segment
//                           (decoding that segment's recording on this tap), shows the pause
//                           button; then the mixer fills one 256-frame buffer. The figure to
//                           compare with the goal adds one buffer period (5.80 ms), the longest a
//                           command waits for a device's next callback (bench_sound explains).
//   BM_PagingThroughTheBook  every page from 1 to 64 and back to 1, each page's first item tapped
//                           and heard: `decoded` counts the recordings still decoded afterwards
//                           (the pages' own go with their pages; what stays is the few intro
//                           assets the sound system keeps within its 4 MB budget of recent
//                           sounds), `rss_growth_kb` the resident memory the second and third
//                           passes added to the first's (flat memory reads about 0),
//                           `index_growth_kb` the index page's resident memory after the walk
//                           against its first visit, `peak_rss_kb` the most the process held.
//   BM_WalkEveryPageAndOverlay  the whole tour once (every page, an item heard on each, then
//                           the go-to-page dialog, the bookmark list, the game at its three
//                           sizes and the credits screen): `peak_rss_kb` is the most resident
//                           memory over the tour alone (the peak is reset as it begins),
//                           `start_rss_kb` and `end_rss_kb` what the process held before and
//                           after. Run it alone for the app's figure without the other
//                           benchmarks' leftovers: --benchmark_filter=WalkEvery.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include "ShippedApp.h"
#include "app/AppHost.h"
#include "app/AppServices.h"
#include "app/Lumivara.h"
#include "engine/display/Clip.h"
#include "engine/display/Container.h"
#include "engine/runtime/Runtime.h"
#include "engine/sound/SoundLibrary.h"
#include "engine/sound/SoundSystem.h"

namespace {

namespace fs = std::filesystem;
using bench_support::ShippedApp;
using Clock = std::chrono::steady_clock;

constexpr double kBufferPeriodMs = 1000.0 * 256 / 44100;

/// The last item button of the page: the one whose segment lies furthest into its clip.
engine::DisplayObject* lastItem(ShippedApp& a) {
    for (const char* controller : {"mcLesson", "clip"}) {
        for (const char* container : {"btnCon1", "btnCon2", "mcBtnCon"}) {
            auto* box = dynamic_cast<engine::Container*>(
                a.find(std::string("mcCon.") + controller + "." + container));
            if (box != nullptr && box->numChildren() > 0) {
                return box->childAt(box->numChildren() - 1);
            }
        }
    }
    return nullptr;
}

/// Resident memory of this process, in kilobytes.
double residentKb() {
    std::ifstream statm("/proc/self/statm");
    double pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<double>(::sysconf(_SC_PAGESIZE)) / 1024.0;
}

/// The most resident memory this process has had, in kilobytes.
double peakResidentKb() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6));
        }
    }
    return 0;
}

ShippedApp& app() {
    static ShippedApp instance("bench-lesson");
    return instance;
}

/// Every page from 1 to 64, its last item tapped and heard on each.
void walkTheBook(ShippedApp& a) {
    for (int page = 1; page <= 64; ++page) {
        a.showPage(page);
        a.wait(50);
        if (engine::DisplayObject* item = lastItem(a)) {
            a.tapAt(*item);
            a.wait(400);
        }
    }
}

void BM_PageChange(benchmark::State& state) {
    const int page = static_cast<int>(state.range(0));
    ShippedApp& a = app();
    if (!a.ok()) {
        state.SkipWithError("the app did not reach its main screen");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        a.showPage(page - 1);
        a.wait(100);
        state.ResumeTiming();
        a.showPage(page);
    }
}
BENCHMARK(BM_PageChange)->Arg(2)->Arg(3)->Arg(13)->Arg(14)->Arg(23)->Unit(benchmark::kMillisecond);

void BM_TapToFirstSample(benchmark::State& state) {
    const int page = static_cast<int>(state.range(0));
    ShippedApp& a = app();
    if (!a.ok()) {
        state.SkipWithError("the app did not reach its main screen");
        return;
    }
    auto sound = lumivara::AppServices::current().sound;
    double workMs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh visit each time, so the tap pays for decoding its segment as a learner's does.
        a.showPage(page == 64 ? 63 : page + 1);
        a.showPage(page);
        a.wait(100);
        engine::DisplayObject* item = lastItem(a);
        if (item == nullptr) {
            state.SkipWithError("the page has no item buttons");
            return;
        }
        state.ResumeTiming();
        const auto start = Clock::now();
        a.tapAt(*item);
        sound->advanceFrames(256);
        workMs += std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }
    const double mean = workMs / static_cast<double>(state.iterations());
    state.counters["work_ms"] = mean;
    state.counters["tap_to_sample_ms"] = mean + kBufferPeriodMs;
}
BENCHMARK(BM_TapToFirstSample)->Arg(2)->Arg(13)->Arg(14)->Arg(23)->Unit(benchmark::kMillisecond);

void BM_PagingThroughTheBook(benchmark::State& state) {
    ShippedApp& a = app();
    if (!a.ok()) {
        state.SkipWithError("the app did not reach its main screen");
        return;
    }
    auto sound = lumivara::AppServices::current().sound;
    a.showPage(1);
    a.wait(50);
    const double indexFirstVisit = residentKb();
    double afterFirstPass = 0;
    int pass = 0;
    for (auto _ : state) {
        walkTheBook(a);
        a.showPage(1);
        a.wait(50);
        if (++pass == 1) {
            afterFirstPass = residentKb();
        }
    }
    sound->update();
    state.counters["decoded"] = static_cast<double>(sound->library().loadedCount());
    state.counters["rss_growth_kb"] = residentKb() - afterFirstPass;
    state.counters["rss_kb"] = residentKb();
    state.counters["index_growth_kb"] = residentKb() - indexFirstVisit;
    state.counters["peak_rss_kb"] = peakResidentKb();
}
BENCHMARK(BM_PagingThroughTheBook)->Unit(benchmark::kMillisecond)->Iterations(3);

/// Forgets the process's peak so far (Linux: "5" to clear_refs), so the next peak is the walk's.
void resetPeakResident() {
    std::ofstream("/proc/self/clear_refs") << "5\n";
}

/// The most the app holds over a learner's whole tour: every page with an item heard, then the
/// overlays, each opened and used: the go-to-page dialog, the bookmark list, the match game at
/// each of its three sizes with a card turned, and the credits screen over the start screen.
void BM_WalkEveryPageAndOverlay(benchmark::State& state) {
    ShippedApp& a = app();
    if (!a.ok()) {
        state.SkipWithError("the app did not reach its main screen");
        return;
    }
    auto tap = [&a](const std::string& path) {
        if (engine::DisplayObject* o = a.find(path)) {
            a.tapAt(*o);
        }
        a.wait(300);
    };
    const std::string game = "mcCon.mcGameContainer.mcMatchGame.";
    // Counts the overlays found open when they should be, so a path that has moved shows.
    int opened = 0;
    auto shown = [&a, &opened](const std::string& path) {
        engine::DisplayObject* o = a.find(path);
        opened += o != nullptr && o->visible() ? 1 : 0;
    };
    double before = 0;
    for (auto _ : state) {
        a.showPage(1);
        a.wait(100);
        before = residentKb();
        resetPeakResident();
        walkTheBook(a);
        a.showPage(1);
        a.wait(100);
        tap("btnPage");  // the go-to-page dialog, closed by a tap on its backdrop
        shown("mcPageDialog");
        a.runtime().input().pointerDown({30, 300}, true, 0);
        a.runtime().input().pointerUp({30, 300}, true, 0);
        a.wait(300);
        a.showPage(2);  // the bookmark list of a lesson page; a page change closes it
        a.wait(100);
        tap("mcCon.mcBookMe.btnBookmarks");
        shown("mcCon.mcBookMe.mcWinBookList");
        a.showPage(1);
        a.wait(100);
        for (int level = 1; level <= 3; ++level) {
            tap("mcCon.clip.mcChaptersBtn.btn1_2");  // the game page
            tap(game + "btn" + std::to_string(level));
            a.wait(200);
            shown(game + "tile1");
            tap(game + "tile1");
            tap(game + "btnBack" + std::to_string(level));
            a.showPage(1);
            a.wait(100);
        }
        tap("btnBack");  // the start screen, then the credits over it
        tap("mcHelp.btnHelp");
        a.wait(500);
        shown("creditsScreen");
        tap("creditsScreen.mcBg");
        tap("btnPlay");
        a.wait(800);
    }
    state.counters["overlays_opened"] = opened;  // of 6
    state.counters["start_rss_kb"] = before;
    state.counters["peak_rss_kb"] = peakResidentKb();
    state.counters["end_rss_kb"] = residentKb();
}
BENCHMARK(BM_WalkEveryPageAndOverlay)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
