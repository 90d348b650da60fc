#pragma once
// The ad manager with everything around it but the networks: the remote configuration served
// from a document in the test's data directory, the pop-up view, analytics, the native-ad
// permissions and the five house promotion slots. Without adapters every network reads "no ad",
// which is what the fallbacks, guards, switches and timers are about.

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "ads/ads_manager.h"
#include "ads/inhouse/in_house_ads_controller.h"
#include "ads/native/native_ads_manager.h"
#include "engine/core/dispatcher.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/net/simulated_clock_settling.h"
#include "engine/net/web_request.h"
#include "platform/dialogs/native_dialogs.h"
#include "platform/remote_config/remote_config.h"
#include "services/lab_analytics.h"
#include "services/popup_view.h"
#include "tests/support/game_test_fixture.h"

namespace game::testing {

class AdsFixture : public GameTest {
protected:
    using NativeDialogs = platform::dialogs::NativeDialogs;
    using RemoteConfig = platform::firebase::RemoteConfig;

    AdsFixture() {
        NativeDialogs::Reset();
        engine::Time::timeScale = 1.0f;
        engine::SettleWebRequestsEachFrame(*runtime);
        engine::GameObject::Create("PopupView")->AddComponent<PopupView>();
        // Disabled before it wakes: it takes events, its start-up stays out of these tests.
        engine::GameObject::Create("Analytics")->AddComponent<LabAnalytics>()->set_enabled(false);
        slots = engine::GameObject::Create("InHouse")->AddComponent<InHouseAdsController>();
        slots->AppOpen = Slot("AppOpen");
        slots->NativeInHouse = Slot("NativeInHouse");
        slots->BannerInHouse = Slot("BannerInHouse");
        slots->LargeBannerInHouse = Slot("LargeBannerInHouse");
        slots->InHouseAd = Slot("InHouseAd");
    }
    ~AdsFixture() override {
        RemoteConfig::SimulateFetchStatus(std::nullopt);
        RemoteConfig::Shutdown();
        engine::WebRequest::SettleInFlight();
        engine::MainThreadDispatcher::Drain();
        NativeDialogs::Reset();
        engine::Time::timeScale = 1.0f;
    }

    engine::Ref<InHouseManager> Slot(const std::string& name) {
        auto* window = engine::GameObject::Create(name);
        auto* slot = window->AddComponent<InHouseManager>();
        slot->PromoWindow = window;
        window->SetActive(false);
        return slot;
    }

    // Starts the manager with the remote service answering DOCUMENT (JSON), and plays until the
    // start-up sequence has checked the switches (1.5 s) and the blank-value check has run.
    void Start(const std::string& document = "{}", bool startUp = true) {
        const auto file = dataDir() / "remote_config.json";
        std::ofstream(file) << document;
        platform::firebase::RemoteConfigSettings settings;
        settings.address = "file://" + file.string();
        RemoteConfig::Configure(settings, "");
        object = engine::GameObject::Create("AdsManager");
        object->AddComponent<NativeAdsManager>();
        ads = object->AddComponent<AdsManager>();
        ads->Banner = BannerType::SmallBanner;
        if (!startUp) ads->set_enabled(false);
        Seconds(startUp ? 1.6f : 0.6f);
    }

    void Seconds(float s) { runtime->RunFrames(static_cast<int>(s * 60 + 0.5f)); }

    static std::vector<std::string> Popups() {
        std::vector<std::string> seen;
        while (const auto* d = NativeDialogs::Current()) {
            seen.push_back(d->title + " / " + d->message);
            NativeDialogs::PressButton(d->buttons.front());
        }
        return seen;
    }
    static int Lines(const std::string& text) {
        int n = 0;
        for (const engine::LogLine& line : engine::Logger::Captured()) n += line.text == text;
        return n;
    }

    engine::GameObject* object = nullptr;
    AdsManager* ads = nullptr;
    InHouseAdsController* slots = nullptr;
};

}  // namespace game::testing
