/*
 * Connects the game to the ironSource SDK for interstitials, rewarded videos, the banner and the
 * reporting of paid impressions. OnEnable subscribes the handlers, Start fetches the configuration
 * with the key, and Init then starts the SDK, so Init belongs after both. A full-screen show arms
 * the watch in Sdk; a close event, a failure event or the time-out ends it and reloads the ads. A
 * banner that fails is handed to MAX or to the house banner. OnDestroy takes back the
 * subscriptions that Attach collected.
 */
#include "ads/levelplay/level_play_ads_manager.h"

#include <functional>
#include <string>
#include <vector>

#include "ads/adapter_support/ad_layer_calls.h"
#include "ads/adapter_support/ad_revenue.h"
#include "ads/adapter_support/full_screen_watch.h"
#include "ads/adapter_support/main_thread_relay.h"
#include "ads/adapter_support/reward_gate.h"
#include "ads/admob/google_ads_manager.h"
#include "ads/config/ads_config_android.h"
#include "ads/config/ads_config_loader.h"
#include "ads/max/max_ads_manager.h"
#include "engine/core/log.h"
#include "platform/ads_sdk/levelplay/iron_source.h"
#include "platform/ads_sdk/levelplay/iron_source_events.h"
#include "platform/analytics/analytics.h"

namespace game {

namespace lp = platform::levelplay;
namespace fb = platform::firebase;

// State kept out of the header. One reward gate and one watch serve the whole manager, so a single
// full-screen ad is tracked at a time, interstitial or rewarded.
struct LevelPlayAdsManager::Sdk {
    RewardGate reward;
    FullScreenWatch watch;
    bool initSubscribed = false;
    std::vector<std::function<void()>> unsubscribe;  // empty while the handlers are detached
};

namespace {

// Gives Key() something lasting to refer to when there is no configuration; a temporary would
// leave the caller with a dangling reference.
const std::string kNoKey;

// Subscribes HANDLER and stores the matching removal. EVENT is captured by reference and the id by
// value, so the event object must outlive the entry, as the SDK's static events do.
template <class Event, class Handler>
void Attach(LevelPlayAdsManager::Sdk& sdk, Event& event, Handler handler) {
    const auto id = event.Add(std::move(handler));
    sdk.unsubscribe.push_back([&event, id] { event.Remove(id); });
}

// The SDK's error as the debug log shows it, without the application key it may quote.
std::string ErrorText(const lp::IronSourceError& error, const std::string& key) {
    // Code 7 with the description "no fill" gives "code: 7, description: no fill"; the key is then
    // redacted from that text.
    return ad_revenue::Redacted("code: " + std::to_string(error.getCode()) + ", description: " + error.getDescription(),
                                {key});
}

}  // namespace

// A friend of the manager, so the handlers can reach sdk_ and Key(). The lambdas capture no
// manager; Relay is given the pointer and they receive it as their first argument.
struct LevelPlayHandlers {
    using Self = LevelPlayAdsManager;
    using Info = lp::IronSourceAdInfo;
    using Error = lp::IronSourceError;

    static void LoggerOnly(Self& self, lp::IronSourceEvent<Info>& event, const char* name) {
        Attach(*self.sdk_, event, Relay<Info>(&self, name, [name](Self& s, const Info&) { s.Logger(name); }));
    }

    // Adds a full set of handlers without looking for an earlier one; the empty-list test in
    // OnEnable keeps a second set from hearing the events twice.
    static void AttachAll(Self& self) {
        Attach(*self.sdk_, lp::IronSourceEvents::onImpressionDataReadyEvent,
               Relay<lp::IronSourceImpressionData>(
                   &self, "ImpressionDataReadyEvent", [](Self& s, const lp::IronSourceImpressionData& data) {
                       s.ImpressionSuccessEvent(data.adUnit, data.adNetwork, data.instanceName, data.revenue);
                   }));

        // Rewarded video.
        using RV = lp::IronSourceRewardedVideoEvents;
        Attach(*self.sdk_, RV::onAdOpenedEvent,
               Relay<Info>(&self, "RewardedVideoOnAdOpenedEvent",
                           [](Self&, const Info&) { LogAdEvent("IS_Rewarded_Shown"); }));
        Attach(*self.sdk_, RV::onAdRewardedEvent,
               Relay<lp::IronSourcePlacement, Info>(&self, "RewardedVideoOnAdRewardedEvent",
                                                    [](Self& s, const lp::IronSourcePlacement&, const Info&) {
                                                        s.sdk_->reward.Answer(true);  // after the close too, once
                                                    }));
        Attach(*self.sdk_, RV::onAdShowFailedEvent,
               Relay<Error, Info>(&self, "RewardedVideoOnAdShowFailedEvent", [](Self& s, const Error&, const Info&) {
                   // Ended() is asked once and kept: it is true only while this show is still
                   // being watched. After a time-out the reload and the analytics event are
                   // skipped, as the ads were reloaded then, but the reward gate still gets its
                   // refusal.
                   const bool mine = s.sdk_->watch.Ended();
                   if (mine) ReloadAds();
                   s.sdk_->reward.Answer(false);
                   if (mine) LogAdEvent("IS_Rewarded_Error");
               }));
        // Closing gives the reward gate no answer, because the reward event may still follow the
        // close.
        Attach(*self.sdk_, RV::onAdClosedEvent,
               Relay<Info>(&self, "RewardedVideoOnAdClosedEvent", [](Self& s, const Info&) {
                   if (!s.sdk_->watch.Ended()) return;  // the time-out already gave the game back
                   ReloadAds();
                   LogAdEvent("IS_Rewarded_End");
               }));

        // Interstitial.
        using IS = lp::IronSourceInterstitialEvents;
        LoggerOnly(self, IS::onAdReadyEvent, "InterstitialOnAdReadyEvent");
        LoggerOnly(self, IS::onAdClickedEvent, "InterstitialOnAdClickedEvent");
        Attach(*self.sdk_, IS::onAdLoadFailedEvent,
               Relay<Error>(&self, "InterstitialOnAdLoadFailed", [](Self& s, const Error& e) {
                   s.Logger("InterstitialOnAdLoadFailed " + ErrorText(e, s.Key()));
               }));
        Attach(*self.sdk_, IS::onAdOpenedEvent,
               Relay<Info>(&self, "InterstitialOnAdOpenedEvent",
                           [](Self&, const Info&) { LogAdEvent("IS_Inter_Shown"); }));
        Attach(*self.sdk_, IS::onAdShowFailedEvent,
               Relay<Error, Info>(&self, "InterstitialOnAdShowFailedEvent", [](Self& s, const Error& e, const Info&) {
                   s.Logger("InterstitialOnAdShowFailedEvent " + ErrorText(e, s.Key()));
                   if (!s.sdk_->watch.Ended()) return;
                   ReloadAds();
                   LogAdEvent("IS_Inter_Error");
               }));
        Attach(*self.sdk_, IS::onAdClosedEvent,
               Relay<Info>(&self, "InterstitialOnAdClosedEvent", [](Self& s, const Info&) {
                   if (!s.sdk_->watch.Ended()) return;
                   ReloadAds();
                   RequestBannerAgain();
                   LogAdEvent("IS_Inter_End");
               }));

        // Banner.
        using BN = lp::IronSourceBannerEvents;
        Attach(*self.sdk_, BN::onAdLoadedEvent, Relay<Info>(&self, "BannerOnAdLoadedEvent", [](Self&, const Info&) {
            engine::Debug::Log("kelmo => LevelPlay Banner Loaded");
            // Leaves LevelPlay's banner as the only one on screen. Either of the other managers
            // may be absent, so both are tested.
            if (engine::Ref<GoogleAdsManager> admob = GoogleAdsManager::Instance()) admob->HideBanner();
            if (engine::Ref<MaxAdsManager> max = MaxAdsManager::Instance()) max->HideBanner();
            HideHouseBanners();
        }));
        Attach(*self.sdk_, BN::onAdLoadFailedEvent,
               Relay<Error>(&self, "BannerOnAdLoadFailedEvent", [](Self& s, const Error& e) {
                   engine::Debug::Log("kelmo => LevelPlay Banner Failed");
                   s.Logger("BannerOnAdLoadFailedEvent " + ErrorText(e, s.Key()));
                   s.StartCoroutine(s.OnBannerFailed());
               }));
        LoggerOnly(self, BN::onAdClickedEvent, "BannerOnAdClickedEvent");
        LoggerOnly(self, BN::onAdScreenPresentedEvent, "BannerOnAdScreenPresentedEvent");
        LoggerOnly(self, BN::onAdScreenDismissedEvent, "BannerOnAdScreenDismissedEvent");
        LoggerOnly(self, BN::onAdLeftApplicationEvent, "BannerOnAdLeftApplicationEvent");
    }
};

engine::Ref<LevelPlayAdsManager> LevelPlayAdsManager::Instance() { return instance_; }

// Constructor and destructor are defined here, where Sdk is complete; unique_ptr cannot delete a
// type that is only declared, as it is in the header.
LevelPlayAdsManager::LevelPlayAdsManager() : sdk_(std::make_unique<Sdk>()) {}
LevelPlayAdsManager::~LevelPlayAdsManager() = default;

void LevelPlayAdsManager::Awake() {
    if (!instance_) instance_ = this;
}

void LevelPlayAdsManager::OnEnable() {
    // The list doubles as the attached flag, so enabling again adds nothing. Init adds to the same
    // list and must not run before the first OnEnable, or this test would find an entry and leave
    // the other handlers out.
    if (sdk_->unsubscribe.empty()) LevelPlayHandlers::AttachAll(*this);
}

void LevelPlayAdsManager::Start() {
    // Until this has run, or when there is no loader, ads is null, Key() is empty and the
    // readiness checks answer no.
    if (engine::Ref<AdsConfigLoader> loader = AdsConfigLoader::Instance()) ads = loader->adsConfigAndroid;
}

void LevelPlayAdsManager::OnDestroy() {
    // Clearing the list after the removals marks the handlers as detached and keeps a removal from
    // running twice.
    for (auto& remove : sdk_->unsubscribe) remove();
    sdk_->unsubscribe.clear();
}

const std::string& LevelPlayAdsManager::Key() const { return ads ? ads->LevelPlayKey : kNoKey; }

void LevelPlayAdsManager::Init() {
    lp::IronSource::SetMetaData("is_test_suite", "enable");
    // Repeated Init calls keep the first subscription. It is made ahead of lp::IronSource::Init so
    // that the completion event finds its handler.
    if (!sdk_->initSubscribed) {
        sdk_->initSubscribed = true;
        Attach(*sdk_, lp::IronSourceEvents::onSdkInitializationCompletedEvent,
               Relay<>(this, "SdkInitializationCompletedEvent", [](Self& s) { s.SdkInitializationCompletedEvent(); }));
    }
    lp::IronSource::ValidateIntegration();
    lp::IronSource::Init(Key());
}

void LevelPlayAdsManager::SdkInitializationCompletedEvent() { lp::IronSource::SetPauseGame(true); }

bool LevelPlayAdsManager::isInterstitialLoaded() const {
    return !Key().empty() && lp::IronSource::IsInterstitialReady();
}

bool LevelPlayAdsManager::isRewardedLoaded() const {
    return !Key().empty() && lp::IronSource::IsRewardedVideoAvailable();
}

void LevelPlayAdsManager::LoadInterstitial() {
    if (!Key().empty()) lp::IronSource::LoadInterstitial();
}

void LevelPlayAdsManager::LoadRewarded() {
    if (!Key().empty()) lp::IronSource::LoadRewardedVideo();
}

void LevelPlayAdsManager::ShowInterstitialAd() {
    if (!isInterstitialLoaded()) return;
    // The watch starts before the SDK call, so a close or failure event finds it running however
    // soon it comes. With the default of 75 seconds and no such event, the time-out does the close
    // handler's work apart from its analytics event.
    sdk_->watch.Showing(*this, closeTimeoutSeconds, [] {
        engine::Debug::LogWarning("kelmo => LevelPlay Interstitial ad never closed; the game goes on");
        ReloadAds();
        RequestBannerAgain();
    });
    lp::IronSource::ShowInterstitial();
}

void LevelPlayAdsManager::ShowRewardedAd(RewardCallback callback) {
    if (!isRewardedLoaded()) return;  // the previous callback stays; nothing is called
    sdk_->reward.Begin(std::move(callback));
    // The time-out leaves the reward gate alone, so a reward event that comes later can still pay
    // the callback.
    sdk_->watch.Showing(*this, closeTimeoutSeconds, [] {
        engine::Debug::LogWarning("kelmo => LevelPlay Rewarded video never closed; the game goes on");
        ReloadAds();
    });
    lp::IronSource::ShowRewardedVideo();
}

void LevelPlayAdsManager::ShowBanner() {
    if (!BannerAllowed()) return;
    if (Key().empty()) StartCoroutine(OnBannerFailed());
    // Destroys the previous banner before the type is read, so a type of None leaves the screen
    // without one.
    HideBanner();
    const BannerType type = CurrentBannerType();
    if (type == BannerType::None) {
        engine::Debug::Log("kelmo => Requsting LevelPlay Banner");
        return;
    }
    // A small banner replaces SMART with BANNER on phones and with a custom 468 by 90 elsewhere;
    // the other types keep SMART and are made adaptive.
    lp::IronSourceBannerSize size = lp::IronSourceBannerSize::SMART;
    if (type == BannerType::SmallBanner) {
        size = IsPhoneScreen() ? lp::IronSourceBannerSize::BANNER : lp::IronSourceBannerSize(468, 90);
    } else {
        size.SetAdaptive(true);
    }
    lp::IronSource::LoadBanner(size, CurrentBannerPosition() == BannerPosition::Bottom
                                         ? lp::IronSourceBannerPosition::BOTTOM
                                         : lp::IronSourceBannerPosition::TOP);
    engine::Debug::Log("kelmo => Requsting LevelPlay Banner");
}

void LevelPlayAdsManager::HideBanner() { lp::IronSource::DestroyBanner(); }

// The failed banner goes first, then MAX is tried if it is in the scene with a banner unit and
// enough memory. MAX's ShowBanner tests BannerAllowed itself, so only the house branch has to test
// it here.
engine::Routine LevelPlayAdsManager::OnBannerFailed() {
    co_await engine::WaitForSecondsRealtime{0.1f};
    HideBanner();
    engine::Ref<MaxAdsManager> max = MaxAdsManager::Instance();
    if (max) max->GetIds();
    if (max && max->CanLoadBanner()) max->ShowBanner();
    else if (BannerAllowed()) ShowHouseBanner(CurrentBannerType());
}

void LevelPlayAdsManager::ImpressionSuccessEvent(const std::string& adUnit, const std::string& adNetwork,
                                                 const std::string& instanceName, std::optional<double> revenue) {
    // An absent value is dropped, while a value of 0 is still reported.
    if (!revenue) return;  // no paid value to report
    fb::Analytics::LogEvent(
        "ad_impression",
        {fb::Parameter{"ad_platform", std::string("ironSource")}, fb::Parameter{"ad_source", adNetwork},
         fb::Parameter{"ad_unit_name", instanceName}, fb::Parameter{"ad_format", adUnit},
         fb::Parameter{"currency", std::string("USD")}, fb::Parameter{"value", *revenue}});
    // A rewarded video worth 0.02 has been logged above as ad_impression with value 0.02 and is
    // now sent with the same amount under its two rewarded names. An ad unit that matches none of
    // the three gets the first event only.
    if (adUnit == "banner") ad_revenue::SendAll("ad_impression_IS_Banner", "all_ad_impression_Banner", *revenue);
    else if (adUnit == "interstitial")
        ad_revenue::SendAll("ad_impression_IS_inter", "all_ad_impression_Inter", *revenue);
    else if (adUnit == "rewarded_video")
        ad_revenue::SendAll("ad_impression_IS_Rewarded", "all_ad_impression_Rewarded", *revenue);
}

void LevelPlayAdsManager::AppOpenState(bool status) {
    // The switch belongs to the AdMob manager; without one the call does nothing.
    if (engine::Ref<GoogleAdsManager> admob = GoogleAdsManager::Instance()) admob->CanShowAppOpen = status;
}

void LevelPlayAdsManager::Logger(std::string_view str) const {
    if (ShowDebug) engine::Debug::Log(str);
}

void LevelPlayAdsManager::LoadDebugger() { lp::IronSource::LaunchTestSuite(); }

void LevelPlayAdsManager::Reflect(engine::TypeBuilder<LevelPlayAdsManager>& t) {
    t.Base<engine::Behaviour>()
        .Static("Instance", [] { return Instance(); })
        .Field("ShowDebug", &LevelPlayAdsManager::ShowDebug)
        .Field("closeTimeoutSeconds", &LevelPlayAdsManager::closeTimeoutSeconds)
        .Operation("Init", &LevelPlayAdsManager::Init)
        .Operation("isInterstitialLoaded", &LevelPlayAdsManager::isInterstitialLoaded)
        .Operation("isRewardedLoaded", &LevelPlayAdsManager::isRewardedLoaded)
        .Operation("LoadInterstitial", &LevelPlayAdsManager::LoadInterstitial)
        .Operation("LoadRewarded", &LevelPlayAdsManager::LoadRewarded)
        .Operation("ShowInterstitialAd", &LevelPlayAdsManager::ShowInterstitialAd)
        .Operation("ShowBanner", &LevelPlayAdsManager::ShowBanner)
        .Operation("HideBanner", &LevelPlayAdsManager::HideBanner)
        .Operation("LoadDebugger", &LevelPlayAdsManager::LoadDebugger);
}

}  // namespace game
