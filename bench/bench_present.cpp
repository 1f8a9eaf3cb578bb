// What putting the picture on a real window costs, by each way of presenting it: the window's own
// surface (the default), SDL's software renderer, and the renderer SDL picks (OpenGL; on a
// machine without a GPU, Mesa's CPU rasteriser). For each: a whole frame at the window's size
// (after a page change or a resize) and one small changed rectangle (a highlight ring, a tween),
// medians of many presents; and what presenting brings into the process: resident memory and the
// GL libraries mapped.
//
//   bench_present surface|software|gpu [width height]     (needs a display: run under Xvfb)

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/StageViewport.h"
#include "engine/platform/WindowPresenter.h"
#include "engine/render/Canvas.h"

namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

/// Resident memory now and at most, in MB, from /proc/self/status.
void residentMb(double& now, double& peak) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) {
            now = std::stod(line.substr(6)) / 1024;
        } else if (line.rfind("VmHWM:", 0) == 0) {
            peak = std::stod(line.substr(6)) / 1024;
        }
    }
}

/// How many distinct GL and Mesa libraries the process has mapped (libGL, libGLX, libEGL,
/// the DRI drivers, libLLVM, libgallium), and their names.
int glLibrariesMapped(std::string& names) {
    std::ifstream maps("/proc/self/maps");
    std::vector<std::string> seen;
    for (std::string line; std::getline(maps, line);) {
        const auto slash = line.find('/');
        if (slash == std::string::npos) {
            continue;
        }
        const std::string path = line.substr(slash);
        const std::string file = path.substr(path.rfind('/') + 1);
        const bool gl = file.rfind("libGL", 0) == 0 || file.rfind("libEGL", 0) == 0 ||
                        file.rfind("libLLVM", 0) == 0 || file.rfind("libgallium", 0) == 0 ||
                        path.find("/dri/") != std::string::npos || file.rfind("libglapi", 0) == 0;
        if (gl && std::find(seen.begin(), seen.end(), file) == seen.end()) {
            seen.push_back(file);
            names += (names.empty() ? "" : " ") + file;
        }
    }
    return static_cast<int>(seen.size());
}

}  // namespace

int main(int argc, char** argv) {
    const std::string kindName = argc > 1 ? argv[1] : "surface";
    const int w = argc > 3 ? std::atoi(argv[2]) : 750, h = argc > 3 ? std::atoi(argv[3]) : 1334;
    using Kind = engine::WindowPresenter::Kind;
    const Kind kind = kindName == "gpu"        ? Kind::AnyRenderer
                      : kindName == "software" ? Kind::SoftwareRenderer
                                               : Kind::WindowSurface;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "bench_present: no display: %s\n", SDL_GetError());
        return 1;
    }
    double rssBefore = 0, peakBefore = 0;
    residentMb(rssBefore, peakBefore);
    SDL_Window* window = SDL_CreateWindow("bench_present", 0, 0, w, h, SDL_WINDOW_SHOWN);
    std::string error;
    auto presenter =
        window != nullptr ? engine::WindowPresenter::open(window, kind, error) : nullptr;
    if (!presenter) {
        std::fprintf(stderr, "bench_present: %s\n", window ? error.c_str() : SDL_GetError());
        return 1;
    }
    int ow = 0, oh = 0;
    presenter->outputSize(ow, oh);
    const engine::StageViewport v = engine::fitStage(ow, oh, ow, oh, ow, oh);
    engine::Canvas canvas(v.width, v.height);
    engine::ShapeCommand ground;
    ground.rect = {0, 0, double(v.width), double(v.height)};
    ground.fill = engine::Paint::linear({{0, 0xfdf6e3ff}, {1, 0xc8a070ff}}, 90);
    canvas.drawCommands({ground});

    auto timed = [&](int count, const std::vector<engine::Rect>& changed, bool whole) {
        std::vector<double> ms;
        for (int i = 0; i < count; ++i) {
            SDL_PumpEvents();
            const auto start = Clock::now();
            presenter->put(canvas, v, changed, whole);
            presenter->show();
            ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
        return median(ms);
    };
    timed(5, {}, true);
    const double wholeMs = timed(60, {}, true);
    const double ringMs = timed(300, {{300, 500, 160, 128}}, false);
    double rss = 0, peak = 0;
    residentMb(rss, peak);
    std::string names;
    const int gl = glLibrariesMapped(names);
    std::printf(
        "%-8s %dx%d via %-15s whole frame %.3f ms, one 160x128 rectangle %.3f ms; "
        "resident %.1f MB (%.1f MB before the window), GL libraries mapped: %d%s%s\n",
        kindName.c_str(), ow, oh, presenter->name().c_str(), wholeMs, ringMs, rss, rssBefore, gl,
        gl > 0 ? " " : "", names.c_str());
    presenter.reset();
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
