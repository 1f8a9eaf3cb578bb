// The local store's flush, paid on every bookmark tap: 1,000 flushes of the 65 bookmark flags,
// one flag changed before each. Reports the median and the 90th percentile of a single flush
// (the time of each is measured alone, without the change that precedes it). The store lives in
// a fresh folder under /tmp, on this machine's disk.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "engine/store/LocalStore.h"

namespace {

void BM_StoreFlushBookmarks(benchmark::State& state) {
    std::string folder = "/tmp/lumivara-bench-XXXXXX";
    if (mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("cannot make a folder under /tmp");
        return;
    }
    {
        engine::LocalStoreOptions options;
        options.folder = folder;
        auto store = engine::LocalStore::open("lumivara_urdu1_free", options);
        std::vector<bool> flags(65, false);
        store->setBoolList("arrBookMe", flags);
        store->flush();

        std::vector<double> millis;
        millis.reserve(static_cast<std::size_t>(state.max_iterations));
        std::size_t page = 1;
        for (auto _ : state) {
            flags[page] = !flags[page];
            page = page % 64 + 1;
            store->setBoolList("arrBookMe", flags);
            auto start = std::chrono::steady_clock::now();
            bool ok = store->flush();
            auto end = std::chrono::steady_clock::now();
            if (!ok) {
                state.SkipWithError("flush failed");
                break;
            }
            double seconds = std::chrono::duration<double>(end - start).count();
            state.SetIterationTime(seconds);
            millis.push_back(seconds * 1000.0);
        }
        if (!millis.empty()) {
            std::sort(millis.begin(), millis.end());
            state.counters["median_ms"] = millis[millis.size() / 2];
            state.counters["p90_ms"] = millis[millis.size() * 9 / 10];
            state.counters["max_ms"] = millis.back();
        }
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

BENCHMARK(BM_StoreFlushBookmarks)->Iterations(1000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
