// Navigation costs on a city of a few blocks: baking it from scratch, reading it back from the
// cache, and answering SamplePosition. The city is a 6 x 6 grid of 60 m blocks with 20 m streets:
// a ground slab, a Road strip down every street, and a building on every block.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/math/random.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_source.h"

namespace {

using namespace engine;

// Times baking, loading and sampling a navigation mesh over a generated street grid. BuildCity
// creates geometry objects tagged with area names, and City loads them as a scene that the
// benchmarks pass to BuildForScene or query. NavMesh keeps its areas, data and cache directory
// globally, so City sets them up afresh for each benchmark and clears the mesh data when it goes.
constexpr int kBlocks = 6;
// One block plus one street repeats every 80 m, which makes the city 480 m on a side.
constexpr float kBlock = 60.0f, kStreet = 20.0f, kPitch = kBlock + kStreet;
constexpr float kCity = kBlocks * kPitch;

void Source(const std::string& name, std::shared_ptr<Mesh> mesh, const Vector3& at, const char* area) {
    GameObject* go = GameObject::Create(name);
    go->transform().localPosition = at;
    go->AddComponent<MeshFilter>()->mesh = std::move(mesh);
    go->AddComponent<NavMeshSource>()->area = area;
}

void BuildCity(Scene&) {
    Source("Ground", Mesh::Plane(kCity, kCity), {kCity * 0.5f, 0, kCity * 0.5f}, "Walkable");
    for (int i = 0; i < kBlocks; ++i) {
        // Centre line of the street that follows block i: 70 for i = 0, and 470 for i = 5, still
        // inside the 480 m ground. The roads sit 0.02 above the ground so the two planes do not
        // coincide.
        const float street = i * kPitch + kBlock + kStreet * 0.5f;
        Source("RoadX" + std::to_string(i), Mesh::Plane(kCity, 8), {kCity * 0.5f, 0.02f, street}, "Road");
        Source("RoadZ" + std::to_string(i), Mesh::Plane(8, kCity), {street, 0.02f, kCity * 0.5f}, "Road");
        for (int j = 0; j < kBlocks; ++j)
            Source("Building", Mesh::Box({kBlock - 10, 20, kBlock - 10}),
                   {i * kPitch + kBlock * 0.5f, 10, j * kPitch + kBlock * 0.5f}, "Not Walkable");
    }
}

// The runtime's member initializer runs before the constructor body, although it is declared last,
// so the body can already use it. The destructor body runs before the members are destroyed, so
// the mesh data goes while the runtime still exists.
struct City {
    City() {
        Logger::SetCaptureLimit(256);
        NavMesh::SetDefaultBuildSettings({});
        NavMesh::RegisterArea("Road", 1.5f);
        NavMesh::SetCacheDirectory({});  // the load would bake
        runtime->RequestLoad(runtime->AddScene("City", BuildCity), LoadSceneMode::Single);
        runtime->Tick();
    }
    ~City() { NavMesh::RemoveAllNavMeshData(); }
    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>(std::make_unique<SimulatedClock>());
};

void BM_CityBake(benchmark::State& state) {
    City city;
    NavMesh::SetCacheDirectory({});
    NavMeshBuildSettings settings;
    settings.buildThreads = static_cast<int>(state.range(0));
    for (auto _ : state) {
        // A failed bake marks the whole run as an error, so its time is not mistaken for a result.
        if (!NavMesh::BuildForScene(*city.runtime, settings)) state.SkipWithError("bake failed");
    }
    state.counters["tiles"] = NavMesh::lastBuild().tiles;
    state.counters["polygons"] = NavMesh::lastBuild().polygons;
}
// The argument goes straight into buildThreads. Wall time is used because the main thread's CPU
// time would leave out work done on other threads.
BENCHMARK(BM_CityBake)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CityCachedLoad(benchmark::State& state) {
    City city;
    // The directory name is fixed, so leftovers of an earlier run are deleted first. The cache is
    // switched on only after City is built, because City's constructor resets the directory.
    const auto dir = std::filesystem::temp_directory_path() / "ns_nav_bench_cache";
    std::filesystem::remove_all(dir);
    NavMesh::SetCacheDirectory(dir);
    NavMesh::BuildForScene(*city.runtime);  // writes the file
    for (auto _ : state) {
        NavMesh::BuildForScene(*city.runtime);
        if (!NavMesh::lastBuild().fromCache) state.SkipWithError("not read from the cache");
    }
    // The directory was emptied before the first build, so the first entry found is the file that
    // build wrote.
    state.counters["bytes"] = static_cast<double>(
        std::filesystem::file_size(std::filesystem::directory_iterator(dir / "cache" / "navmesh")->path()));
    NavMesh::SetCacheDirectory({});
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_CityCachedLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SamplePosition(benchmark::State& state) {
    City city;
    Random random(7);
    std::vector<Vector3> points;
    for (int i = 0; i < 4096; ++i)
        points.push_back({random.Range(0.0f, kCity), random.Range(0.0f, 2.0f), random.Range(0.0f, kCity)});
    // 4096 is a power of two, so the mask wraps the index from 4095 back to 0 without a division.
    // The found counter is the share of queries that succeeded, from 0 to 1.
    std::size_t i = 0, found = 0;
    for (auto _ : state) {
        NavMeshHit hit;
        found += NavMesh::SamplePosition(points[i++ & 4095], hit, 2.0f, NavMesh::AllAreas);
        benchmark::DoNotOptimize(hit);
    }
    state.counters["found"] = static_cast<double>(found) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SamplePosition)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
