// Frame time on every page of the book as built (the generated pages, their real pictures and
// text), at the snapshot's size (750 x 1334) and at a phone's screen (1080 x 1921): for each
// page, the first frame after arriving from its neighbour and the frames that follow while it
// stands (its tweens and highlight included), each drawn as the window draws it; and, to compare,
// the whole picture drawn afresh. Each figure is a median of several visits; the summary gives
// the median over the pages and the worst page with its number.
//
//   bench_pages [visits]     visits per page (default 7)
//   bench_pages --list N     what page N draws, item by item, at the phone's size

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ShippedApp.h"
#include "app/AppHost.h"
#include "app/Lumivara.h"
#include "engine/display/Clip.h"
#include "engine/display/Container.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/PixelOps.h"
#include "engine/render/StagePicture.h"
#include "engine/runtime/Runtime.h"

namespace {

namespace fs = std::filesystem;
using bench_support::ShippedApp;
using Clock = std::chrono::steady_clock;

constexpr int kPages = 64;
constexpr double kFrameMs = 1000.0 / 30;
constexpr int kSteadyFrames = 6;

struct Size {
    const char* name;
    int width, height;
};
constexpr Size kSizes[] = {{"750x1334", 750, 1334}, {"1080x1921", 1080, 1921}};

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> v) {
    if (v.empty()) {
        return 0;
    }
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    return n % 2 == 1 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

/// The page as a program written straight on SDL2 would draw it, given every layer as a texture
/// made in advance: each of the page's items drawn once, alone, into a surface of its bounds
/// (straight alpha, as SDL blends); each frame the ground filled white and every surface
/// blitted in order, blended where it has any translucent pixel, into a frame surface of the
/// window surface's format. No vector, text or damage work: a raw program's best case.
class RawBlitPage {
  public:
    RawBlitPage(engine::DisplayRenderer& renderer, const engine::DisplayObject& stage, int width,
                int height, double scaleX, double scaleY) {
        engine::DrawList list;
        engine::listDrawItems(renderer, stage, {scaleX, scaleY, 0, 0}, width, height, list);
        engine::Canvas canvas(width, height);
        std::vector<std::uint8_t> scratch;
        for (const engine::DrawItem& item : list.items) {
            const engine::Rect& b = item.bounds;
            canvas.resetClip();
            canvas.clipDevice(b);
            canvas.clearClip(0);
            engine::Canvas::State st = item.state;
            st.clip = engine::overlap(st.clip, b);
            canvas.setState(st);
            list.drawItem(canvas, item, scratch);
            layers_.push_back(layerFrom(canvas, b));
        }
        frame_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_XRGB8888);
    }
    ~RawBlitPage() {
        for (const Layer& l : layers_) {
            SDL_FreeSurface(l.surface);
        }
        SDL_FreeSurface(frame_);
    }
    RawBlitPage(const RawBlitPage&) = delete;
    RawBlitPage& operator=(const RawBlitPage&) = delete;

    double frameMs() {
        const auto start = Clock::now();
        SDL_FillRect(frame_, nullptr, SDL_MapRGB(frame_->format, 255, 255, 255));
        for (Layer& l : layers_) {
            SDL_BlitSurface(l.surface, nullptr, frame_, &l.at);
        }
        return msSince(start);
    }

  private:
    struct Layer {
        SDL_Surface* surface;
        SDL_Rect at;
    };

    static Layer layerFrom(const engine::Canvas& canvas, const engine::Rect& b) {
        const int x0 = static_cast<int>(b.x), y0 = static_cast<int>(b.y);
        const int w = static_cast<int>(b.width), h = static_cast<int>(b.height);
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        bool translucent = false;
        for (int y = 0; y < h; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) +
                                                         static_cast<std::ptrdiff_t>(y) * s->pitch);
            for (int x = 0; x < w; ++x) {
                const engine::Rgba c = engine::pixel::unpremultiply(
                    canvas.pixels()[static_cast<std::size_t>(y + y0) * canvas.width() + x + x0]);
                row[x] =
                    SDL_MapRGBA(s->format, c >> 24, (c >> 16) & 0xff, (c >> 8) & 0xff, c & 0xff);
                translucent = translucent || (c & 0xff) != 0xff;
            }
        }
        SDL_SetSurfaceBlendMode(s, translucent ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        return {s, {x0, y0, w, h}};
    }

    std::vector<Layer> layers_;
    SDL_Surface* frame_ = nullptr;
};

struct PageFigures {
    double firstMs = 0;   // the frame right after the page change
    double steadyMs = 0;  // the frames that follow
    double fullMs = 0;    // the whole picture drawn afresh
    double rawMs = 0;     // the raw SDL2 program's frame of the page (RawBlitPage)
    double ratio = 0;     // firstMs / rawMs
    // What the first frame drew: its rectangles, their share of the canvas, the items drawn
    // in them and those found hidden under opaque ones.
    std::size_t rects = 0, drawn = 0, skipped = 0;
    double share = 0;
};

/// One page at one size: `visits` arrivals from the page before (the last page from the one
/// after), each timed alone.
PageFigures measurePage(ShippedApp& book, engine::FrameRenderer& frames, const Size& size, int page,
                        int visits) {
    const double scaleX = double(size.width) / engine::Runtime::kStageWidth;
    const double scaleY = double(size.height) / engine::Runtime::kStageHeight;
    const engine::DisplayObject& stage = book.runtime().stage();
    engine::Canvas reference(size.width, size.height);
    std::vector<double> first, steady, full, raw;
    PageFigures shape;
    for (int v = 0; v < visits; ++v) {
        book.showPage(page == 1 ? 2 : page - 1);
        book.wait(300);
        frames.draw(stage, size.width, size.height, scaleX, scaleY);
        book.showPage(page);
        book.wait(1);  // the turn that shows it, as the window's step runs it before drawing
        auto start = Clock::now();
        const std::vector<engine::Rect>& damage =
            frames.draw(stage, size.width, size.height, scaleX, scaleY);
        first.push_back(msSince(start));
        double pixels = 0;
        for (const engine::Rect& r : damage) {
            pixels += r.width * r.height;
        }
        shape.rects = damage.size();
        shape.share = pixels / (double(size.width) * size.height);
        shape.drawn = frames.itemsDrawn();
        shape.skipped = frames.itemsSkipped();
        for (int f = 0; f < kSteadyFrames; ++f) {
            book.wait(kFrameMs);
            start = Clock::now();
            frames.draw(stage, size.width, size.height, scaleX, scaleY);
            steady.push_back(msSince(start));
        }
        start = Clock::now();
        engine::drawStagePicture(book.renderer(), stage, reference, scaleX, scaleY);
        full.push_back(msSince(start));
        RawBlitPage rawPage(book.renderer(), stage, size.width, size.height, scaleX, scaleY);
        rawPage.frameMs();  // the first blit of each layer sets up SDL's blitter for it
        raw.push_back(rawPage.frameMs());
    }
    shape.firstMs = median(first);
    shape.steadyMs = median(steady);
    shape.fullMs = median(full);
    shape.rawMs = median(raw);
    shape.ratio = shape.rawMs > 0 ? shape.firstMs / shape.rawMs : 0;
    return shape;
}

struct Summary {
    double medianMs = 0, worstMs = 0;
    int worstPage = 0;
};

Summary summarise(const std::vector<PageFigures>& pages, double PageFigures::*figure) {
    Summary s;
    std::vector<double> all;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        const double v = pages[i].*figure;
        all.push_back(v);
        if (v > s.worstMs) {
            s.worstMs = v;
            s.worstPage = static_cast<int>(i) + 1;
        }
    }
    s.medianMs = median(all);
    return s;
}

/// What a page draws at the phone's size, item by item, to see where its pixels go.
void listPage(ShippedApp& book, int page) {
    book.showPage(page);
    book.wait(300);
    const Size& size = kSizes[1];
    engine::DrawList list;
    engine::listDrawItems(book.renderer(), book.runtime().stage(),
                          {double(size.width) / engine::Runtime::kStageWidth,
                           double(size.height) / engine::Runtime::kStageHeight, 0, 0},
                          size.width, size.height, list);
    double total = 0;
    for (const engine::DrawItem& item : list.items) {
        const engine::Rect& b = item.bounds;
        const engine::Rect& o = item.opaque;
        total += b.width * b.height;
        std::printf(
            "%-6s %-28s bounds %5.0f %5.0f %5.0f x %5.0f  opaque %5.0f x %5.0f  alpha %.2f\n",
            item.object->kind(), item.object->name().substr(0, 28).c_str(), b.x, b.y, b.width,
            b.height, o.width, o.height, item.state.alpha);
    }
    std::printf("%zu items, %.2f canvases of pixels\n", list.items.size(),
                total / (double(size.width) * size.height));
}

}  // namespace

int main(int argc, char** argv) {
    ShippedApp book("bench-pages");
    if (!book.ok()) {
        std::fprintf(stderr, "bench_pages: the app did not reach its main screen\n");
        return 1;
    }
    if (argc > 2 && std::string(argv[1]) == "--list") {
        listPage(book, std::atoi(argv[2]));
        return 0;
    }
    const int visits = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    // Every page once at each size first, so that layouts and glyphs are made as a learner's
    // first walk makes them; the figures are of pages seen before.
    for (const Size& size : kSizes) {
        engine::FrameRenderer warm(book.renderer());
        for (int page = 1; page <= kPages; ++page) {
            book.showPage(page);
            book.wait(1);
            warm.draw(book.runtime().stage(), size.width, size.height,
                      double(size.width) / engine::Runtime::kStageWidth,
                      double(size.height) / engine::Runtime::kStageHeight);
        }
    }
    std::printf(
        "%-10s %4s %9s %9s %9s %9s %6s %6s %6s %6s %7s  (ms, median of %d visits; "
        "what the first frame drew)\n",
        "size", "page", "first", "steady", "full", "raw", "ratio", "rects", "share", "drawn",
        "hidden", visits);
    for (const Size& size : kSizes) {
        engine::FrameRenderer frames(book.renderer());
        std::vector<PageFigures> pages;
        for (int page = 1; page <= kPages; ++page) {
            pages.push_back(measurePage(book, frames, size, page, visits));
            const PageFigures& p = pages.back();
            std::printf("%-10s %4d %9.3f %9.3f %9.3f %9.3f %6.2f %6zu %5.0f%% %6zu %7zu\n",
                        size.name, page, p.firstMs, p.steadyMs, p.fullMs, p.rawMs, p.ratio, p.rects,
                        100 * p.share, p.drawn, p.skipped);
        }
        for (const auto& [label, figure] :
             {std::pair{"first frame after a change", &PageFigures::firstMs},
              std::pair{"steady frame", &PageFigures::steadyMs},
              std::pair{"whole picture afresh", &PageFigures::fullMs},
              std::pair{"raw SDL2 blit of its layers", &PageFigures::rawMs}}) {
            const Summary s = summarise(pages, figure);
            std::printf("%s %-28s median %.3f ms, worst %.3f ms (page %d)\n", size.name, label,
                        s.medianMs, s.worstMs, s.worstPage);
        }
        const Summary r = summarise(pages, &PageFigures::ratio);
        std::printf("%s first frame / raw blit        median %.2f, worst %.2f (page %d)\n",
                    size.name, r.medianMs, r.worstMs, r.worstPage);
    }
    return 0;
}
