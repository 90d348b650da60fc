// Scene queries against a city-like static scene: a 22 x 23 grid of building boxes (506) on a
// ground plane. Each benchmark runs 10,000 queries per iteration over fixed pseudo-random rays
// from street level and reports the time per query.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"

namespace {

using namespace engine;

// Measures ray and sphere casts against a single static world. City creates the boxes and draws
// all the rays up front, and TheCity hands the same instance to both benchmarks, so they query
// identical geometry with identical rays and no setup falls inside a timed loop. This constant
// sets both the number of rays and the divisor of the reported time, which must agree.
constexpr int kQueries = 10000;

struct City {
    std::unique_ptr<Runtime> runtime = std::make_unique<Runtime>();
    std::vector<Ray> rays;

    City() {
        GameObject* ground = GameObject::Create("Ground");
        ground->transform().set_position({0, -0.5f, 0});
        ground->AddComponent<BoxCollider>()->set_size({600, 1, 600});
        for (int x = 0; x < 22; ++x)
            for (int z = 0; z < 23; ++z) {
                GameObject* b = GameObject::Create("Block");
                // Heights run from 6 to 35 in a repeatable pattern: x = 1, z = 2 gives 33 % 30 =
                // 3, so 9. Placing the centre at half the height rests each box on the ground's
                // top face at y = 0.
                const float height = 6.0f + static_cast<float>((x * 7 + z * 13) % 30);
                b->transform().set_position({x * 20.0f - 220, height * 0.5f, z * 20.0f - 230});
                b->AddComponent<BoxCollider>()->set_size({12, height, 12});
            }
        runtime->RunFrames(2);  // one physics step settles the world
        unsigned seed = 12345;
        auto next = [&seed] {
            // Unsigned overflow wraps by definition, so the sequence is the same on every run.
            // Dropping the low 8 bits leaves 24, which a float holds exactly, so the result stays
            // below 1.
            seed = seed * 1664525u + 1013904223u;
            return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        for (int i = 0; i < kQueries; ++i) {
            // Braced initializers evaluate left to right, which fixes which draw becomes which
            // coordinate. Origins start between 1.5 and 4.5 high, and the vertical part of the
            // direction runs from -0.3 to 0.1, so most rays tilt downwards.
            const Vector3 origin{next() * 440 - 220, 1.5f + next() * 3, next() * 460 - 230};
            const Vector3 dir{next() * 2 - 1, next() * 0.4f - 0.3f, next() * 2 - 1};
            rays.emplace_back(origin, dir);
        }
    }
};

City& TheCity() {
    static City city;
    return city;
}

void BM_Raycast(benchmark::State& state) {
    City& city = TheCity();
    int hits = 0;
    for (auto _ : state) {
        for (const Ray& ray : city.rays) {
            RaycastHit hit;
            hits += Physics::Raycast(ray, hit, 200.0f);
        }
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kQueries);
    // A rate inverted is seconds per query: an iteration of 5 ms over 10,000 rays reports 0.5
    // microseconds.
    state.counters["s_per_query"] = benchmark::Counter(static_cast<double>(state.iterations() * kQueries),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                       benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_Raycast)->Unit(benchmark::kMillisecond);

void BM_SphereCast(benchmark::State& state) {
    City& city = TheCity();
    int hits = 0;
    // One buffer of eight results is reused for every cast, so hits can grow by more than one per
    // ray here, unlike in BM_Raycast.
    RaycastHit results[8];
    for (auto _ : state) {
        for (const Ray& ray : city.rays)
            hits += Physics::SphereCastNonAlloc(ray.origin, 0.5f, ray.direction, results, 200.0f);
    }
    benchmark::DoNotOptimize(hits);
    state.SetItemsProcessed(state.iterations() * kQueries);
    state.counters["s_per_query"] = benchmark::Counter(static_cast<double>(state.iterations() * kQueries),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert,
                                                       benchmark::Counter::OneK::kIs1000);
}
BENCHMARK(BM_SphereCast)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
