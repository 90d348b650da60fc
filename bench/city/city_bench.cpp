// What the play city costs headless: one frame with the whole city loaded (median and worst
// case), one with the player running through it, baking its navmesh from scratch, and reading
// the baked mesh back from the cache.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/support/percentiles.h"
#include "engine/core/runtime.h"
#include "engine/nav/nav_mesh.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "platform/character/virtual_input.h"
#include "scenes/city/city_builder.h"
#include "scenes/gameplay/gameplay_scene.h"

namespace {

std::unique_ptr<engine::Runtime> LoadCity() {
    auto runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>());
    runtime->AddScene("City", [](engine::Scene&) { game::scenes::BuildCity(7); });
    runtime->RequestLoad(0, engine::LoadSceneMode::Single);
    runtime->Tick();
    return runtime;
}

std::filesystem::path CacheDir() {
    return std::filesystem::temp_directory_path() / ("ns_city_bench_" + std::to_string(::getpid()));
}

using bench::Percentiles;

void BM_CityFrame(benchmark::State& state) {
    engine::NavMesh::SetCacheDirectory({});
    auto runtime = LoadCity();
    runtime->RunFrames(10);  // past the first frames' Start calls
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        runtime->Tick();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["objects"] = static_cast<double>(runtime->objectCount());
    Percentiles(state, micros, "us");
}
BENCHMARK(BM_CityFrame)->Iterations(2000)->Unit(benchmark::kMicrosecond);

// The play scene with the player running through the city: her whole chain (motor probes,
// animator, inputs, camera with its collision sweep, HUD) on top of the city's frame. She runs
// forward and a little right, so the camera keeps turning after her and she meets kerbs and walls.
void BM_GamePlayFramePlayerMoving(benchmark::State& state) {
    engine::NavMesh::SetCacheDirectory({});
    auto runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>());
    runtime->AddScene("GamePlay", [](engine::Scene&) { game::scenes::BuildGamePlay(); });
    runtime->RequestLoad(0, engine::LoadSceneMode::Single);
    runtime->Tick();
    runtime->RunFrames(10);
    platform::character::VirtualInput::SetAxis("Vertical", 1.0f);
    platform::character::VirtualInput::SetAxis("Horizontal", 0.35f);
    runtime->RunFrames(50);  // up to speed
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        runtime->Tick();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    if (auto* player = engine::GameObject::FindWithTag("Player"))
        state.counters["from_origin_m"] = player->transform().position().magnitude();
    state.counters["objects"] = static_cast<double>(runtime->objectCount());
    Percentiles(state, micros, "us");
}
BENCHMARK(BM_GamePlayFramePlayerMoving)->Iterations(3000)->Unit(benchmark::kMicrosecond);

void BM_CityNavBake(benchmark::State& state) {
    engine::NavMesh::SetCacheDirectory({});
    auto runtime = LoadCity();
    std::vector<double> millis;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::NavMesh::BuildForScene(*runtime));
        millis.push_back(engine::NavMesh::lastBuild().milliseconds);
    }
    state.counters["tiles"] = engine::NavMesh::lastBuild().tiles;
    state.counters["polygons"] = engine::NavMesh::lastBuild().polygons;
    Percentiles(state, millis, "ms");
}
BENCHMARK(BM_CityNavBake)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_CityNavCachedLoad(benchmark::State& state) {
    const auto dir = CacheDir();
    engine::NavMesh::SetCacheDirectory(dir);
    {
        auto runtime = LoadCity();  // the load bakes once and writes the cache
        std::vector<double> millis;
        for (auto _ : state) {
            benchmark::DoNotOptimize(engine::NavMesh::BuildForScene(*runtime));
            if (!engine::NavMesh::lastBuild().fromCache) state.SkipWithError("the city was baked, not read back");
            millis.push_back(engine::NavMesh::lastBuild().milliseconds);
        }
        Percentiles(state, millis, "ms");
    }
    engine::NavMesh::SetCacheDirectory({});
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_CityNavCachedLoad)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
