// A rewarded request to its reward on the simulated networks, headless, through the whole ad
// layer: AdsManager's order walk, the adapter, the simulated SDK's countdown and its events
// (raised on a worker thread and brought back to the main thread), the reward callback. The ad
// itself takes its countdown (5 s at 60 frames a second: 300 frames); what is measured is what the
// game adds: the frames from the request to the reward beyond the countdown, and the wall time of
// the whole round trip, ad preloading included.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <memory>

#include "ads/admob/google_ads_manager.h"
#include "ads/ads_manager.h"
#include "ads/config/ads_config_loader.h"
#include "ads/levelplay/level_play_ads_manager.h"
#include "ads/max/max_ads_manager.h"
#include "ads/native/native_ads_manager.h"
#include "engine/core/assets.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/temp_data_dir.h"
#include "engine/core/time.h"
#include "engine/prefs/player_prefs.h"
#include "engine/prefs/prefs_store.h"
#include "platform/ads_sdk/core/ad_simulation.h"

namespace {

using game::AdsManager;
namespace sim = platform::ads_sdk;

constexpr int kFps = 60;

std::shared_ptr<game::AdsConfigAndroid> TestUnits() {
    auto c = engine::Assets::Create<game::AdsConfigAndroid>("AdsConfigAndroid");
    c->RewardedID = "bench-admob-rewarded";
    c->InterstitialID = "bench-admob-interstitial";
    c->AppOpenID = "bench-admob-appopen";
    c->BannerID = c->LowBanner = "bench-admob-banner";
    c->AppLovinRewardedID = "bench-max-rewarded";
    c->AppLovinInterstitialID = "bench-max-interstitial";
    c->LevelPlayKey = "bench-levelplay-key";
    return c;
}

void RewardedRequestToReward(benchmark::State& state) {
    sim::AdSimulation::Reset();
    sim::AdSimulation::SetInteractive(false);
    std::string error;
    engine::TempDataDir dir(error);
    auto prefs = engine::PrefsStore::Open(dir.path() / engine::kPrefsFileName, &error);
    engine::PlayerPrefs::Use(prefs.get());
    auto runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / kFps));

    engine::GameObject* object = engine::GameObject::Create("AdsManager");
    auto* loader = object->AddComponent<game::AdsConfigLoader>();
    loader->adsConfigAndroid = TestUnits();
    object->AddComponent<game::NativeAdsManager>();
    object->AddComponent<game::GoogleAdsManager>();
    object->AddComponent<game::LevelPlayAdsManager>();
    object->AddComponent<game::MaxAdsManager>();
    auto* ads = object->AddComponent<AdsManager>();
    runtime->RunFrames(13 * kFps);  // the start-up sequence has loaded the first rewarded ads

    const int countdownFrames = static_cast<int>(std::lround(
        sim::AdSimulation::Behaviour(sim::SimNetwork::AdMob, sim::SimFormat::Rewarded).countdownSeconds * kFps));
    long long extraFrames = 0;
    long long requests = 0;
    int worst = 0;
    for (auto _ : state) {
        // The next ad is preloaded after the last one closed (1 s, then the network's latency).
        runtime->RunFrames(2 * kFps);
        bool rewarded = false;
        ads->ShowRewardedAds([&rewarded] { rewarded = true; });
        int frames = 0;
        while (!rewarded && frames < 60 * kFps) {
            runtime->Tick();
            ++frames;
        }
        if (!rewarded) {
            state.SkipWithError("no reward within a minute of game time");
            break;
        }
        extraFrames += frames - countdownFrames;
        worst = std::max(worst, frames - countdownFrames);
        ++requests;
    }
    if (requests > 0) {
        state.counters["frames_beyond_countdown"] = static_cast<double>(extraFrames) / requests;
        state.counters["worst_frames_beyond_countdown"] = worst;
    }
    runtime.reset();
    engine::PlayerPrefs::Use(nullptr);
    sim::AdSimulation::Reset();
}
BENCHMARK(RewardedRequestToReward)->Unit(benchmark::kMillisecond)->Iterations(20);

// What the ad layer costs a frame while no full-screen ad shows (the banner up, the refresh
// routine counting, the networks' clocks running), against the same empty scene without it:
// the gameplay frame's budget is what both leave.
void IdleFrame(benchmark::State& state) {
    const bool withAds = state.range(0) != 0;
    sim::AdSimulation::Reset();
    sim::AdSimulation::SetInteractive(false);
    std::string error;
    engine::TempDataDir dir(error);
    auto prefs = engine::PrefsStore::Open(dir.path() / engine::kPrefsFileName, &error);
    engine::PlayerPrefs::Use(prefs.get());
    auto runtime = std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / kFps));
    if (withAds) {
        engine::GameObject* object = engine::GameObject::Create("AdsManager");
        object->AddComponent<game::AdsConfigLoader>()->adsConfigAndroid = TestUnits();
        object->AddComponent<game::NativeAdsManager>();
        object->AddComponent<game::GoogleAdsManager>();
        object->AddComponent<game::LevelPlayAdsManager>();
        object->AddComponent<game::MaxAdsManager>();
        auto* ads = object->AddComponent<AdsManager>();
        ads->Banner = game::BannerType::SmallBanner;
        ads->refreshBannerTimer = true;
    }
    runtime->RunFrames(14 * kFps);  // start-up done, the app-open ad of 8 s closed again
    for (auto _ : state) runtime->Tick();
    runtime.reset();
    engine::PlayerPrefs::Use(nullptr);
    sim::AdSimulation::Reset();
}
BENCHMARK(IdleFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(3000);

}  // namespace

BENCHMARK_MAIN();
