// What the simulated ad networks cost the frame: the network clock with nothing due, handing a
// batch of events to a network's worker thread (and waiting for it) against raising them on the
// main thread, and the overlay keeping a shown banner clear of a busy screen's widgets.
#include <benchmark/benchmark.h>

#include <atomic>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "platform/ads_sdk/admob/banner_view.h"
#include "platform/ads_sdk/core/ad_simulation.h"
#include "platform/ads_sdk/overlay/ad_overlay.h"

namespace {

namespace sdk = platform::ads_sdk;

void BM_NetworkClockIdle(benchmark::State& state) {
    sdk::AdSimulation::Reset();
    for (auto _ : state) sdk::AdSimulation::Advance(1.0f / 60.0f);
}
BENCHMARK(BM_NetworkClockIdle);

// One frame raising N events of one network, on its worker thread or on the main thread.
void RaiseBatch(benchmark::State& state, sdk::EventThread thread) {
    sdk::AdSimulation::Reset();
    sdk::SimSettings settings = sdk::AdSimulation::Settings();
    settings[sdk::SimNetwork::AdMob].eventThread = thread;
    sdk::AdSimulation::SetSettings(settings);
    std::atomic<int> raised = 0;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i)
            sdk::AdSimulation::Post(sdk::SimNetwork::AdMob, 0,
                                    [&raised] { raised.fetch_add(1, std::memory_order_relaxed); });
        sdk::AdSimulation::Advance(1.0f / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
    sdk::AdSimulation::Reset();
}
void BM_EventsOnWorker(benchmark::State& state) { RaiseBatch(state, sdk::EventThread::Worker); }
void BM_EventsOnMain(benchmark::State& state) { RaiseBatch(state, sdk::EventThread::Main); }
BENCHMARK(BM_EventsOnWorker)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EventsOnMain)->Arg(1)->Arg(8)->Unit(benchmark::kMicrosecond);

// A frame of a screen with N plain objects and 100 HUD widgets (50 buttons, 50 labels), with and
// without a shown banner the overlay has to place clear of them every frame.
void BM_FrameWithBanner(benchmark::State& state) {
    sdk::AdSimulation::Reset();
    engine::Runtime runtime;
    sdk::InstallAdOverlay(runtime);
    for (int i = 0; i < state.range(0); ++i) engine::GameObject::Create("prop");
    engine::GameObject* hud = engine::GameObject::Create("Hud");
    hud->AddComponent<engine::RectTransform>()->Stretch();
    hud->AddComponent<engine::Canvas>();
    for (int i = 0; i < 50; ++i) {
        engine::GameObject* b = engine::GameObject::Create("Button", &hud->transform());
        b->AddComponent<engine::RectTransform>()->Place({0.1f + 0.016f * i, 0.9f}, {20, 20});
        b->AddComponent<engine::Button>();
        engine::GameObject* t = engine::GameObject::Create("Label", &hud->transform());
        t->AddComponent<engine::RectTransform>()->Place({0.1f + 0.016f * i, 0.1f}, {20, 20});
        t->AddComponent<engine::Text>()->text = "x";
    }
    std::shared_ptr<platform::admob::BannerView> banner;
    if (state.range(1)) {
        banner = platform::admob::BannerView::Create("banner", platform::admob::AdSize::Banner(),
                                                     platform::admob::AdPosition::Top);
        banner->LoadAd({});
    }
    runtime.RunFrames(60);
    for (auto _ : state) runtime.Tick();
    if (banner) banner->Destroy();
    sdk::AdSimulation::Reset();
}
BENCHMARK(BM_FrameWithBanner)->Args({5000, 0})->Args({5000, 1})->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
