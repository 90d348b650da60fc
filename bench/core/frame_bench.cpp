// Frame dispatch and routine scheduling costs of the runtime, measured per frame.
#include <benchmark/benchmark.h>

#include "engine/core/routine.h"
#include "engine/core/runtime.h"

namespace {

class Empty : public engine::Behaviour {
public:
    void Update() override {}
};

class Idle : public engine::Behaviour {};

class Waiter : public engine::Behaviour {
public:
    float seconds = 1.0f;
    engine::Routine Loop() {
        for (;;) co_await engine::WaitForSeconds{seconds};
    }
};

// 10,000 active behaviours with an empty Update: the cost of one frame of dispatch.
void BM_FrameWithEmptyUpdates(benchmark::State& state) {
    engine::Runtime runtime;
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("b")->AddComponent<Empty>();
    runtime.Tick();
    for (auto _ : state) runtime.Tick();
    state.counters["behaviours"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameWithEmptyUpdates)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 10,000 behaviours that do not override Update: they are never ticked.
void BM_FrameWithIdleBehaviours(benchmark::State& state) {
    engine::Runtime runtime;
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("b")->AddComponent<Idle>();
    runtime.Tick();
    for (auto _ : state) runtime.Tick();
}
BENCHMARK(BM_FrameWithIdleBehaviours)->Arg(0)->Arg(10000)->Unit(benchmark::kMicrosecond);

// 10,000 routines on timed waits spread over 0.5 to 5 seconds: each frame resumes the due ones.
void BM_FrameWithTimedRoutines(benchmark::State& state) {
    engine::Runtime runtime;
    for (int i = 0; i < state.range(0); ++i) {
        auto* w = engine::GameObject::Create("w")->AddComponent<Waiter>();
        w->seconds = 0.5f + static_cast<float>(i % 100) * 0.045f;
        w->StartCoroutine(w->Loop());
    }
    runtime.Tick();
    for (auto _ : state) runtime.Tick();
    state.counters["routines"] = static_cast<double>(runtime.routines().RunningCount());
}
BENCHMARK(BM_FrameWithTimedRoutines)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
