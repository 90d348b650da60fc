#pragma once
// The three network adapters over the simulated SDKs, as the boot scene holds them: a
// configuration loader with test unit ids, an AdsManager (kept from running its own start-up
// sequence, so each test drives the adapters itself), the adapters beside it, the native-ad
// permissions and the five house promotion slots. The simulated clock runs 60 frames a second;
// the networks' settings are the defaults (AdMob and LevelPlay raise their events on a worker
// thread, MAX on the main thread) until a test changes them.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ads/adapter_support/full_screen_watch.h"
#include "ads/admob/google_ads_manager.h"
#include "ads/ads_manager.h"
#include "ads/config/ads_config_android.h"
#include "ads/config/ads_config_loader.h"
#include "ads/inhouse/in_house_ads_controller.h"
#include "ads/inhouse/in_house_manager.h"
#include "ads/levelplay/level_play_ads_manager.h"
#include "ads/max/max_ads_manager.h"
#include "ads/native/native_ads_manager.h"
#include "engine/audio/audio_source.h"
#include "engine/core/application.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "platform/ads_sdk/core/ad_simulation.h"
#include "platform/analytics/analytics.h"
#include "platform/remote_config/remote_config.h"
#include "platform/remote_config/remote_config_settings.h"
#include "tests/support/game_test_fixture.h"

namespace game::testing {

namespace sim = platform::ads_sdk;

class AdapterTest : public GameTest {
protected:
    static constexpr int kFps = 60;

    AdapterTest() {
        sim::AdSimulation::Reset();
        FullScreenWatch::ResetAll();
        engine::Time::timeScale = 1.0f;
        engine::AudioListener::pause = false;
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
        engine::Screen::dpi = 96.0f;

        // Every fetch fails at once, on the main thread, so the remote values are the defaults,
        // put back half a second after the start: an address an earlier test of the process left
        // configured would be fetched on a worker thread and land at no fixed frame.
        platform::firebase::RemoteConfigSettings remote;
        remote.failStatus = platform::firebase::LastFetchStatus::Failure;
        platform::firebase::RemoteConfig::Configure(remote, "");

        config = std::make_shared<AdsConfigAndroid>();
        SetUnits(*config);
        engine::GameObject* root = engine::GameObject::Create("Ads");
        loader = root->AddComponent<AdsConfigLoader>();
        loader->adsConfigAndroid = config;
        manager = root->AddComponent<AdsManager>();
        manager->set_enabled(false);  // its start-up sequence would drive the adapters on its own
        manager->deviceMem = 4096;
        manager->deviceMemNeeded = 1500;
        native = root->AddComponent<NativeAdsManager>();
        google = root->AddComponent<GoogleAdsManager>();
        max = root->AddComponent<MaxAdsManager>();
        levelPlay = root->AddComponent<LevelPlayAdsManager>();
        google->DebugMode = max->ShowDebug = levelPlay->ShowDebug = true;

        engine::GameObject* house = engine::GameObject::Create("InHouse");
        InHouseAdsController* slots = house->AddComponent<InHouseAdsController>();
        slots->AppOpen = Slot("AppOpen");
        slots->NativeInHouse = Slot("NativeInHouse");
        slots->BannerInHouse = Slot("BannerInHouse");
        slots->LargeBannerInHouse = Slot("LargeBannerInHouse");
        slots->InHouseAd = Slot("InHouseAd");
        controller = slots;
        Frames(1);  // Start: the adapters take the configuration record
    }
    ~AdapterTest() override {
        runtime.reset();
        sim::AdSimulation::Reset();
        FullScreenWatch::ResetAll();
        engine::Time::Reset();
        engine::AudioListener::pause = false;
    }

    // Obvious test ids, one per unit; none is the placeholder an unset unit holds.
    static void SetUnits(AdsConfigAndroid& c) {
        c.LowBanner = "admob-low-banner";
        c.BannerID = "admob-banner";
        c.CollapsibleBannerID = "admob-collapsible";
        c.AppOpenID = "admob-app-open";
        c.LowAppOpenID = "admob-low-app-open";
        c.LowInterstitialID = "admob-low-inter";
        c.InterstitialID = "admob-inter";
        c.RewardedID = "admob-rewarded";
        c.RewardedInterstitial = "admob-rewarded-inter";
        c.NativeBanner = "admob-native";
        c.LowNativeBanner = "admob-low-native";
        c.AppLovinBannerID = "max-banner";
        c.AppLovinHighAppOpenID = "max-high-app-open";
        c.AppLovinLowAppOpenID = "max-low-app-open";
        c.AppLovinInterstitialID = "max-inter";
        c.AppLovinRewardedID = "max-rewarded";
        c.AppLovinNativeBannerID = "max-mrec";
        c.LevelPlayKey = "levelplay-key";
    }

    engine::Ref<InHouseManager> Slot(const char* name) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* slot = go->AddComponent<InHouseManager>();
        engine::GameObject* window = engine::GameObject::Create(std::string(name) + "Window");
        window->SetActive(false);
        slot->PromoWindow = window;
        return slot;
    }

    void Frames(int n) { runtime->RunFrames(n); }
    void Seconds(double s) { Frames(static_cast<int>(s * kFps + 0.5)); }

    static void Set(sim::SimNetwork network, sim::SimFormat format, sim::AdFill fill, bool failShow = false) {
        sim::AdSimulation::SetFill(network, format, fill, failShow);
    }
    template <class F>
    static void Change(F&& change) {
        sim::SimSettings s = sim::AdSimulation::Settings();
        change(s);
        sim::AdSimulation::SetSettings(s);
    }

    static std::vector<std::string> EventNames() {
        std::vector<std::string> names;
        for (const auto& e : platform::firebase::Analytics::Recorded()) names.push_back(e.name);
        return names;
    }
    static bool HasEvent(const std::string& name) {
        auto names = EventNames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }
    // The events among NAMES in the order they were sent.
    static std::vector<std::string> EventsAmong(std::initializer_list<std::string> names) {
        std::vector<std::string> found;
        for (const auto& n : EventNames())
            if (std::find(names.begin(), names.end(), n) != names.end()) found.push_back(n);
        return found;
    }
    static std::vector<sim::AdViewState> LoadedViews(sim::SimFormat format) {
        std::vector<sim::AdViewState> found;
        for (const auto& v : sim::AdSimulation::Views())
            if (v.format == format && v.loaded && v.visible) found.push_back(v);
        return found;
    }

    std::shared_ptr<AdsConfigAndroid> config;
    AdsConfigLoader* loader = nullptr;
    AdsManager* manager = nullptr;
    NativeAdsManager* native = nullptr;
    GoogleAdsManager* google = nullptr;
    MaxAdsManager* max = nullptr;
    LevelPlayAdsManager* levelPlay = nullptr;
    InHouseAdsController* controller = nullptr;
};

}  // namespace game::testing
