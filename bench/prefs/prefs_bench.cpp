// What saved progress costs: a cached read, and a durable write (median and worst case).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "app/temp_data_dir.h"
#include "engine/prefs/prefs_store.h"

namespace {

std::unique_ptr<engine::PrefsStore> OpenStore(app::TempDataDir& dir) {
    std::string error;
    return engine::PrefsStore::Open(dir.path() / engine::kPrefsFileName, &error);
}

void BM_CachedRead(benchmark::State& state) {
    std::string error;
    app::TempDataDir dir(error);
    auto store = OpenStore(dir);
    for (int i = 0; i < 200; ++i) store->SetInt("key" + std::to_string(i), i);
    store->SetInt("totalcash", 2500);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("totalcash"));
}
BENCHMARK(BM_CachedRead);

// Each iteration is one committed, synced write; the counters give the distribution.
void BM_DurableWrite(benchmark::State& state) {
    std::string error;
    app::TempDataDir dir(error);
    auto store = OpenStore(dir);
    std::vector<double> micros;
    int i = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        store->SetInt("totalcash", ++i);
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(micros.begin(), micros.end());
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["worst_us"] = micros.back();
}
BENCHMARK(BM_DurableWrite)->Iterations(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
