// Cost of one frame tick over a large tree: 5,000 clips of which 500 play, each playing clip
// running a frame script on every frame.

#include <benchmark/benchmark.h>

#include "engine/display/Clip.h"
#include "engine/runtime/Runtime.h"

namespace {

void BM_TickTree(benchmark::State& state) {
    engine::Runtime runtime({true, 1});
    auto tenFrames = std::make_shared<engine::Timeline>();
    tenFrames->totalFrames = 10;
    tenFrames->labels = {{1, "_1"}, {5, "_5"}};
    int scriptRuns = 0;
    // 50 groups of 100 clips: every tenth clip plays.
    for (int g = 0; g < 50; ++g) {
        auto group = std::make_shared<engine::Clip>();
        for (int i = 0; i < 99; ++i) {
            auto clip = std::make_shared<engine::Clip>(tenFrames);
            if (i % 10 != 0) {
                clip->stop();
            } else {
                for (int f = 1; f <= 10; ++f) {
                    clip->addFrameScript(f, [&scriptRuns] { ++scriptRuns; });
                }
            }
            group->addChild(clip);
        }
        runtime.stage().addChild(group);
    }
    int playing = 0;
    std::vector<std::weak_ptr<engine::Clip>> found;
    engine::Clip::collectPlaying(runtime.stage(), found);
    playing = static_cast<int>(found.size());
    for (auto _ : state) {
        runtime.tick();
    }
    state.counters["playing"] = playing;
    state.counters["clips"] = 50 * 100;
    benchmark::DoNotOptimize(scriptRuns);
}
BENCHMARK(BM_TickTree)->Unit(benchmark::kMicrosecond);

}  // namespace
