// The gameplay scene in action, headless, on one thread: the city with the player, 60 pedestrians,
// 10 gangsters and 6 police officers hunting her, and the scene's 30 cars of moving traffic driving
// the streets round her, with a police car and a gangster car of the wanted level chasing her.
// Reports the frame cost (median, 99th percentile,
// worst), the heap allocations per frame in steady state (counted by replacing the global
// allocator in this binary, and Bullet's through its allocator hook), and how many simulated game
// seconds run per wall second.
#include <LinearMath/btAlignedAllocator.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "bench/support/percentiles.h"
#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/nav/nav_mesh.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs_store.h"
#include "engine/render/mesh_renderer.h"
#include "game/combat/player/player_chains.h"
#include "platform/character/ragdoll.h"
#include "platform/character/virtual_input.h"
#include "platform/vehicles/traffic_controller.h"
#include "platform/vehicles/vehicle_controller.h"
#include "scenes/gameplay/gameplay_scene.h"
#include "scenes/gameplay/people_prefabs.h"
#include "scenes/people/ai_character_builder.h"

namespace {
std::atomic<long long> g_allocations{0};
std::atomic<long long> g_physicsAllocations{0};

void* CountedPhysicsAlloc(std::size_t size) {
    g_physicsAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void PhysicsFree(void* p) { std::free(p); }
}  // namespace

// The replacement pair is malloc/free on purpose; the compiler cannot see that they match.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

using engine::GameObject;
using engine::Vector3;

using bench::Percentiles;

// The scene loaded, the tutorial done (so a story level runs), and the crowd placed around her.
// VEHICLES is the moving traffic kept (the scene's own 30, or fewer to see what the cars cost);
// PURSUIT puts the wanted level's police car and gangster car on the road near her (they drive up,
// stop, let their crews out and stay as cars).
std::unique_ptr<engine::Runtime> LoadBusyCity(int vehicles = 30, bool pursuit = true) {
    btAlignedAllocSetCustom(CountedPhysicsAlloc, PhysicsFree);
    engine::NavMesh::SetCacheDirectory({});
    auto runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / 60.0));
    static const std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                             ("ns_gameplay_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    static std::unique_ptr<engine::PrefsStore> store = engine::PrefsStore::Open(dir / "prefs.sqlite", nullptr);
    engine::PlayerPrefs::Use(store.get());
    engine::PlayerPrefs::SetInt("tut", 1);
    runtime->AddScene("GamePlay", [](engine::Scene&) { game::scenes::BuildGamePlay(); });
    runtime->RequestLoad(0, engine::LoadSceneMode::Single);
    runtime->RunFrames(5);
    GameObject* player = GameObject::FindWithTag("Player");
    const Vector3 at = player ? player->transform().position() : Vector3::zero();
    // She takes the hits but never falls: a death would stop game time behind the fail panel and
    // the rest of the run would time an idle scene.
    if (auto* health = player ? player->GetComponent<game::krHealthController>() : nullptr) health->isImmortal = true;
    if (auto* traffic = platform::vehicles::TrafficController::Instance.Get()) {
        traffic->maxPedestrians = 60;
        traffic->minSpawnRadius = 10;
        traffic->maxSpawnRadius = 60;
        traffic->spawnInterval = 0;
        traffic->maxVehicles = vehicles;
    }
    game::scenes::SetPoliceHostile(true);
    for (int i = 0; i < 10; ++i)
        engine::Instantiate(game::scenes::kGangsterPrefab, at + Vector3{-20.0f + 4.0f * static_cast<float>(i), 0, 18});
    for (int i = 0; i < 6; ++i)
        engine::Instantiate(game::scenes::kPolicePrefab, at + Vector3{-10.0f + 4.0f * static_cast<float>(i), 0, -16});
    if (pursuit) {
        const int road = engine::NavMesh::GetAreaFromName("Road");
        const Vector3 offsets[] = {{0, 0, 40}, {0, 0, -40}};
        const char* prefabs[] = {game::scenes::kPoliceCarPrefab, game::scenes::kGangsterCarPrefab};
        for (int i = 0; i < 2; ++i) {
            engine::NavMeshHit hit;
            if (road >= 0 && engine::NavMesh::SamplePosition(at + offsets[i], hit, 60.0f, 1 << road))
                engine::Instantiate(prefabs[i], hit.position);
        }
    }
    platform::character::VirtualInput::SetAxis("Vertical", 0.6f);
    runtime->RunFrames(240);  // the crowd placed, everyone moving
    return runtime;
}

// The first argument is the time scale: 1 plays in real time, one sixtieth of a second a frame; 20 is
// fast-forward (a soak test, a replay skipped ahead), a third of a second a frame, the most the
// engine lets one frame cover, with physics still in its 0.02 s steps.
void BM_GamePlayBusyFrame(benchmark::State& state) {
    auto runtime = LoadBusyCity(static_cast<int>(state.range(1)), state.range(2) > 0);
    engine::Time::timeScale = static_cast<float>(state.range(0));
    std::vector<double> micros;
    std::vector<double> allocations;
    std::vector<double> physicsAllocations;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    const double gameStart = engine::Time::time;
    const auto wallStart = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // She walks up and down her street, turning every six seconds of game time: walking on
        // she would leave the city (and its crowd) behind within a few minutes.
        const bool back = static_cast<int>((engine::Time::time - gameStart) / 6.0) % 2 == 1;
        platform::character::VirtualInput::SetAxis("Vertical", back ? -0.6f : 0.6f);
        const long long before = g_allocations.load(std::memory_order_relaxed);
        const long long physicsBefore = g_physicsAllocations.load(std::memory_order_relaxed);
        const auto start = std::chrono::steady_clock::now();
        runtime->Tick();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        allocations.push_back(static_cast<double>(g_allocations.load(std::memory_order_relaxed) - before));
        physicsAllocations.push_back(
            static_cast<double>(g_physicsAllocations.load(std::memory_order_relaxed) - physicsBefore));
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    state.counters["game_s_per_wall_s"] = wall > 0 ? (engine::Time::time - gameStart) / wall : 0;
    if (auto* traffic = platform::vehicles::TrafficController::Instance.Get()) {
        state.counters["pedestrians"] = traffic->livePedestrians();
        state.counters["vehicles"] = traffic->liveVehicles();
    }
    int moving = 0;
    int cars = 0;
    int dormant = 0;
    for (platform::vehicles::VehicleController* car :
         engine::FindObjectsOfType<platform::vehicles::VehicleController>()) {
        moving += std::abs(car->speed()) > 1.0f;
        dormant += car->dormant();
        ++cars;
    }
    state.counters["vehicles_moving"] = moving;
    // Far, unseen traffic driving its lanes without its physics at the end of the run.
    state.counters["vehicles_dormant"] = dormant;
    state.counters["cars_all"] = cars;
    state.counters["objects"] = static_cast<double>(runtime->objectCount());
    state.counters["time_scale"] = engine::Time::timeScale;
    state.counters["renderers"] = static_cast<double>(engine::ComponentRegistry<engine::MeshRenderer>::All().size());
    Percentiles(state, micros, "us");
    std::sort(allocations.begin(), allocations.end());
    state.counters["allocs_median"] = allocations[allocations.size() / 2];
    double total = 0;
    for (double a : allocations) total += a;
    state.counters["allocs_mean"] = total / static_cast<double>(allocations.size());
    std::sort(physicsAllocations.begin(), physicsAllocations.end());
    state.counters["physics_allocs_median"] = physicsAllocations[physicsAllocations.size() / 2];
    double physicsTotal = 0;
    for (double a : physicsAllocations) physicsTotal += a;
    state.counters["physics_allocs_mean"] = physicsTotal / static_cast<double>(physicsAllocations.size());
}
// The second argument is the moving traffic: the scene's 30 cars, and none for comparison; the
// third the pursuit cars (2: a police car and a gangster car, 0: none).
BENCHMARK(BM_GamePlayBusyFrame)->Args({1, 30, 2})->Iterations(1800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GamePlayBusyFrame)->Args({20, 30, 2})->Iterations(150)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GamePlayBusyFrame)->Args({1, 0, 0})->Iterations(1800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GamePlayBusyFrame)->Args({20, 0, 0})->Iterations(150)->Unit(benchmark::kMicrosecond);

// A massacre in the busy street: the argument is how many people (the fighters first, then
// walkers) drop dead at once, every one a ragdoll of eleven joined parts; the frames are the four
// seconds in which they fall, settle and go to sleep (gangsters and walkers are cleared away after
// two, officers hidden after five). Counts the ragdolls still awake, asleep and hidden at the end.
void BM_GamePlayBodiesFall(benchmark::State& state) {
    auto runtime = LoadBusyCity();
    int killed = 0;
    for (game::krHealthController* h : engine::FindObjectsOfType<game::krHealthController>()) {
        if (killed >= state.range(0)) break;
        if (h->gameObject().CompareTag("Player") || h->isDead) continue;
        h->ChangeHealth(0);
        ++killed;
    }
    std::vector<double> micros;
    micros.reserve(static_cast<std::size_t>(state.max_iterations));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        runtime->Tick();
        micros.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    }
    int awake = 0, asleep = 0, hidden = 0;
    for (platform::character::Ragdoll* r : engine::FindObjectsOfType<platform::character::Ragdoll>()) {
        if (!r->isActive) continue;
        // Officers' bodies are hidden five seconds after death: their parts leave the world.
        if (!r->PartsRoot() || !r->PartsRoot()->activeInHierarchy()) ++hidden;
        else (r->IsAsleep() ? asleep : awake)++;
    }
    state.counters["killed"] = killed;
    state.counters["ragdolls_awake"] = awake;
    state.counters["ragdolls_asleep"] = asleep;
    state.counters["ragdolls_hidden"] = hidden;
    Percentiles(state, micros, "us");
}
BENCHMARK(BM_GamePlayBodiesFall)->Arg(30)->Iterations(240)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
