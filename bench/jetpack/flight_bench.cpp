// The jet pack's flight model, one physics step at a time: what a step of DroneMovement costs and
// how many heap allocations it makes (counted by replacing the global allocator in this binary).
// Hovering writes no debug line, so its steps must allocate nothing; climbing forward writes two
// lines a step ("s animator", "upward2"), and those allocate only inside the log's own capture.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/physics/rigidbody.h"
#include "game/vehicles/jetpack/drone_movement.h"

namespace {
std::atomic<long long> g_allocations{0};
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

// Steps of the flight alone (no physics world step), in the given control state.
void FlightSteps(benchmark::State& state, bool climbForward) {
    engine::Logger::SetCaptureLimit(64);  // a long run keeps the capture bounded, as in play
    engine::Runtime runtime(std::make_unique<engine::SimulatedClock>(1.0 / 50.0));
    runtime.BeginBatch();
    engine::GameObject* go = engine::GameObject::Create("Flier");
    go->AddComponent<engine::Rigidbody>()->set_useGravity(false);
    auto* flight = go->AddComponent<game::DroneMovement>();
    runtime.EndBatch();
    flight->customFeed = true;
    flight->customFeed_forward = climbForward ? 1.0f : 0.0f;
    flight->customFeed_upward = climbForward ? 1.0f : 0.0f;
    engine::Time::deltaTime = 0.02f;
    for (int i = 0; i < 100; ++i) flight->FixedUpdate();  // the capture full, the glides settled
    long long steps = 0;
    const long long before = g_allocations.load(std::memory_order_relaxed);
    for (auto _ : state) {
        flight->FixedUpdate();
        ++steps;
    }
    const long long allocations = g_allocations.load(std::memory_order_relaxed) - before;
    state.counters["allocations_per_step"] = static_cast<double>(allocations) / static_cast<double>(steps);
}

void BM_FlightStepHovering(benchmark::State& state) { FlightSteps(state, false); }
void BM_FlightStepClimbingForward(benchmark::State& state) { FlightSteps(state, true); }

BENCHMARK(BM_FlightStepHovering);
BENCHMARK(BM_FlightStepClimbingForward);

}  // namespace

BENCHMARK_MAIN();
