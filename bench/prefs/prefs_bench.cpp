// What saved progress costs: a cached read, a durable write (median and worst case), and the
// open with its integrity check, against the quick check it could have used instead.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "engine/core/temp_data_dir.h"
#include "engine/prefs/prefs_store.h"

namespace {

std::unique_ptr<engine::PrefsStore> OpenStore(const engine::TempDataDir& dir) {
    std::string error;
    return engine::PrefsStore::Open(dir.path() / engine::kPrefsFileName, &error);
}

// A store the size a long play leaves: wardrobe unlocks, mission flags, settings.
void Fill(engine::PrefsStore& store, int entries) {
    for (int i = 0; i < entries; ++i) {
        if (i % 3 == 0) store.SetInt("mission" + std::to_string(i), i);
        else if (i % 3 == 1) store.SetFloat("setting" + std::to_string(i), 0.5f);
        else store.SetString("outfit" + std::to_string(i), "jacket_neon_" + std::to_string(i));
    }
}

void BM_CachedRead(benchmark::State& state) {
    std::string error;
    engine::TempDataDir dir(error);
    auto store = OpenStore(dir);
    Fill(*store, 200);
    store->SetInt("totalcash", 2500);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetInt("totalcash"));
}
BENCHMARK(BM_CachedRead);

void BM_CachedReadOfAnAbsentKey(benchmark::State& state) {
    std::string error;
    engine::TempDataDir dir(error);
    auto store = OpenStore(dir);
    Fill(*store, 200);
    for (auto _ : state) benchmark::DoNotOptimize(store->GetFloat("never_set_volume", 1.0f));
}
BENCHMARK(BM_CachedReadOfAnAbsentKey);

// Each iteration is one committed, synced write; the counters give the distribution.
void BM_DurableWrite(benchmark::State& state) {
    std::string error;
    engine::TempDataDir dir(error);
    auto store = OpenStore(dir);
    Fill(*store, 200);
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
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

// The whole open at start-up: integrity check, WAL set-up and loading every entry.
void BM_Open(benchmark::State& state) {
    std::string error;
    engine::TempDataDir dir(error);
    Fill(*OpenStore(dir), static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto store = OpenStore(dir);
        benchmark::DoNotOptimize(store->size());
        state.PauseTiming();
        store.reset();  // the close folds the log in; not part of the start-up cost
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Open)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// integrity_check (what the store runs) against quick_check, on the same store.
void BM_Check(benchmark::State& state) {
    std::string error;
    engine::TempDataDir dir(error);
    Fill(*OpenStore(dir), static_cast<int>(state.range(1)));
    sqlite3* db = nullptr;
    sqlite3_open((dir.path() / engine::kPrefsFileName).c_str(), &db);
    const char* sql = state.range(0) ? "PRAGMA integrity_check" : "PRAGMA quick_check";
    for (auto _ : state) sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    state.SetLabel(state.range(0) ? "integrity_check" : "quick_check");
}
BENCHMARK(BM_Check)->ArgsProduct({{0, 1}, {200, 2000}})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
