/*
 * Drives the AppLovin MAX SDK for interstitial, rewarded and app-open ads, the banner and the MREC
 * box. Start takes the configuration, GetIds copies the unit ids from it, and Init starts the SDK,
 * whose completion event attaches the app-open, banner and MREC handlers; interstitial and
 * rewarded ads have Initialize methods of their own. A full-screen show arms the watch, and
 * whichever comes first of close event, failure event and time-out ends it and reloads the ads. A
 * banner or MREC that fails to load gives way to its house counterpart. OnDestroy removes the
 * handlers.
 */
#include "ads/max/max_ads_manager.h"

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
#include "ads/inhouse/in_house_ads_controller.h"
#include "ads/levelplay/level_play_ads_manager.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "platform/ads_sdk/applovin_max/max_sdk.h"
#include "platform/ads_sdk/applovin_max/max_sdk_callbacks.h"
#include "platform/analytics/analytics.h"

namespace game {

namespace max = platform::applovin;
namespace fb = platform::firebase;

struct MaxAdsManager::Sdk {
    // One gate and one watch serve all formats, so a single full-screen ad is tracked at a time;
    // the callback in the gate belongs to the rewarded ad last shown.
    RewardGate reward;
    FullScreenWatch watch;
    // Each format's handlers are attached once, however often its Initialize runs: a second set
    // would hear every event twice (two rewards, two reloads).
    bool initialized = false, highAppOpen = false, lowAppOpen = false, interstitial = false, rewarded = false,
         banner = false, mrec = false;
    std::vector<std::function<void()>> unsubscribe;
};

namespace {

// Pairs a subscription with its own removal, so OnDestroy needs no list of events. The lambda
// holds EVENT by reference, so the event must outlive the entry.
template <class Event, class Handler>
void Attach(MaxAdsManager::Sdk& sdk, Event& event, Handler handler) {
    const auto id = event.Add(std::move(handler));
    sdk.unsubscribe.push_back([&event, id] { event.Remove(id); });
}

max::BannerPosition BannerPos() {
    return CurrentBannerPosition() == BannerPosition::Bottom ? max::BannerPosition::BottomCenter
                                                             : max::BannerPosition::TopCenter;
}

max::AdViewPosition NativePos() {
    switch (CurrentNativePosition()) {
        case NativeBannerPosition::Top: return max::AdViewPosition::TopCenter;
        case NativeBannerPosition::Bottom: return max::AdViewPosition::BottomCenter;
        case NativeBannerPosition::TopLeft: return max::AdViewPosition::TopLeft;
        case NativeBannerPosition::TopRight: return max::AdViewPosition::TopRight;
        case NativeBannerPosition::BottomRight: return max::AdViewPosition::BottomRight;
        case NativeBannerPosition::BottomLeft:
        case NativeBannerPosition::Centered: return max::AdViewPosition::BottomLeft;
    }
    return max::AdViewPosition::BottomLeft;
}

// Not while another full-screen ad is up or has only just closed (see FullScreenWatch).
bool AppOpenWaits() {
    if (!FullScreenWatch::AppOpenMustWait()) return false;
    engine::Debug::Log("kelmo => AppOpen waits: another full-screen ad is up or has just closed");
    return true;
}

}  // namespace

// The SDK's events, each brought to the main thread (see Relay).
struct MaxAdsHandlers {
    using Self = MaxAdsManager;

    // Sends one paid impression four times: an interstitial worth 0.01 goes out as ad_impression
    // with its details, then as ad_impression_MAX_inter, all_ad_impression_Inter and
    // all_ad_impression, each with 0.01. Adding these events together would count the same money
    // more than once.
    static void Revenue(const max::MaxAdInfo& info, const char* perNetwork, const char* perFormat) {
        // The ad's own details go with the first event only; the totals carry value and currency.
        fb::Analytics::LogEvent(
            "ad_impression",
            {fb::Parameter{"ad_platform", std::string("AppLovin")}, fb::Parameter{"ad_source", info.NetworkName},
             fb::Parameter{"ad_unit_name", info.AdUnitIdentifier}, fb::Parameter{"ad_format", info.AdFormat},
             fb::Parameter{"value", info.Revenue}, fb::Parameter{"currency", std::string("USD")}});
        ad_revenue::SendValue(perNetwork, info.Revenue);
        ad_revenue::SendValue(perFormat, info.Revenue);
        ad_revenue::SendValue("all_ad_impression", info.Revenue);
        // to_string keeps six decimals, so 0.0123456 is logged as 0.012346; the events above
        // receive the unrounded value.
        engine::Debug::Log("kelmo => Applovin Revenue is: " + std::to_string(info.Revenue));
    }

    // A template so that it accepts the callbacks object of whichever format calls it. The two
    // event names are kept as bare pointers until an ad is paid for, so callers pass string
    // literals.
    template <class Events>
    static void Paid(Self& self, Events& events, const char* event, const char* perNetwork, const char* perFormat) {
        Attach(*self.sdk_, events.OnAdRevenuePaidEvent,
               Relay<std::string, max::MaxAdInfo>(
                   &self, event, [perNetwork, perFormat](Self&, const std::string&, const max::MaxAdInfo& info) {
                       Revenue(info, perNetwork, perFormat);
                   }));
    }

    static void Interstitial(Self& self) {
        auto& e = max::MaxSdkCallbacks::Interstitial;
        Attach(*self.sdk_, e.OnAdLoadedEvent,
               Relay<std::string, max::MaxAdInfo>(&self, "OnInterstitialLoadedEvent", [](Self&, auto&, auto&) {
                   engine::Debug::Log("kelmo => Applovin Interstitial ad loaded.");
               }));
        Attach(*self.sdk_, e.OnAdLoadFailedEvent,
               Relay<std::string, max::MaxErrorInfo>(&self, "OnInterstitialLoadFailedEvent", [](Self&, auto&, auto&) {
                   engine::Debug::Log("kelmo => Applovin Interstitial ad failed to load.");
               }));
        Attach(*self.sdk_, e.OnAdDisplayedEvent,
               Relay<std::string, max::MaxAdInfo>(&self, "OnInterstitialDisplayedEvent", [](Self& s, auto&, auto&) {
                   // Clears CanShowAppOpen on the AdMob manager now that this ad has the screen.
                   s.AppOpenState(false);
                   LogAdEvent("MAX_Inter_Shown");
               }));
        Attach(*self.sdk_, e.OnAdDisplayFailedEvent,
               Relay<std::string, max::MaxErrorInfo, max::MaxAdInfo>(&self, "OnInterstitialAdFailedToDisplayEvent",
                                                                     [](Self& s, auto&, auto&, auto&) {
                                                                         // Ended() is true only while this show is still
                                                                         // being watched. If the time-out came first it has
                                                                         // already reloaded the ads, and a late failure event
                                                                         // must not do so again or be counted.
                                                                         if (!s.sdk_->watch.Ended()) return;
                                                                         ReloadAds();
                                                                         LogAdEvent("MAX_Inter_Error");
                                                                     }));
        Attach(*self.sdk_, e.OnAdHiddenEvent,
               Relay<std::string, max::MaxAdInfo>(&self, "OnInterstitialHiddenEvent", [](Self& s, auto&, auto&) {
                   if (!s.sdk_->watch.Ended()) return;  // the time-out already gave the game back
                   ReloadAds();
                   LogAdEvent("MAX_Inter_End");
               }));
        Paid(self, e, "OnInterstitialRevenuePaidEvent", "ad_impression_MAX_inter", "all_ad_impression_Inter");
    }

    static void Rewarded(Self& self) {
        auto& e = max::MaxSdkCallbacks::Rewarded;
        Attach(*self.sdk_, e.OnAdLoadedEvent,
               Relay<std::string, max::MaxAdInfo>(&self, "OnRewardedAdLoadedEvent", [](Self&, auto&, auto&) {
                   engine::Debug::Log("kelmo => Applovin Rewarded ad loaded.");
               }));
        // Scrub takes the unit ids out of the message before it can reach the log.
        Attach(*self.sdk_, e.OnAdLoadFailedEvent,
               Relay<std::string, max::MaxErrorInfo>(
                   &self, "OnRewardedAdLoadFailedEvent",
                   [](Self& s, auto&, const max::MaxErrorInfo& error) { s.Logger(s.Scrub(error.Message)); }));
        Attach(*self.sdk_, e.OnAdDisplayedEvent,
               Relay<std::string, max::MaxAdInfo>(&self, "OnRewardedAdDisplayedEvent", [](Self& s, auto&, auto&) {
                   s.AppOpenState(false);
                   LogAdEvent("MAX_Rewarded_Shown");
               }));
        Attach(*self.sdk_, e.OnAdDisplayFailedEvent,
               Relay<std::string, max::MaxErrorInfo, max::MaxAdInfo>(&self, "OnRewardedAdFailedToDisplayEvent",
                                                                     [](Self& s, auto&, auto&, auto&) {
                                                                         // Asked once and kept, since the result steers two
                                                                         // steps with the reward answer between them. A
                                                                         // failure after the time-out skips the reload and
                                                                         // the analytics event but still tells the gate no.
                                                                         const bool mine = s.sdk_->watch.Ended();
                                                                         if (mine) ReloadAds();
                                                                         s.sdk_->reward.Answer(false);
                                                                         if (mine) LogAdEvent("MAX_Rewarded_Error");
                                                                     }));
        Attach(*self.sdk_, e.OnAdReceivedRewardEvent,
               Relay<std::string, max::MaxReward, max::MaxAdInfo>(&self, "OnRewardedAdReceivedRewardEvent",
                                                                  [](Self& s, auto&, auto&, auto&) {
                                                                      // Counts after the close too, once.
                                                                      s.sdk_->reward.Answer(true);
                                                                  }));
        Attach(*self.sdk_, e.OnAdHiddenEvent,
               Relay<std::string, max::MaxAdInfo>(&self, "OnRewardedAdHiddenEvent", [](Self& s, auto&, auto&) {
                   // A close gives the gate no answer: the reward event can still arrive after it,
                   // and answering no here would turn that reward away.
                   if (!s.sdk_->watch.Ended()) return;
                   ReloadAds();
                   LogAdEvent("MAX_Rewarded_End");
               }));
        Paid(self, e, "OnRewardedAdRevenuePaidEvent", "ad_impression_MAX_Rewarded", "all_ad_impression_Rewarded");
    }

    // The "high" handlers; the SDK's app-open events reach only these, whichever unit raised them.
    static void AppOpen(Self& self) {
        auto& e = max::MaxSdkCallbacks::AppOpen;
        Attach(*self.sdk_, e.OnAdLoadedEvent,
               Relay<std::string, max::MaxAdInfo>(&self, "OnAppOpenLoadedEvent",
                                                  [](Self& s, auto&, auto&) { s.Logger("Loaded AppOpen"); }));
        Attach(*self.sdk_, e.OnAdLoadFailedEvent,
               Relay<std::string, max::MaxErrorInfo>(&self, "OnAppOpenLoadFailedEvent",
                                                     [](Self& s, auto&, const max::MaxErrorInfo& error) {
                                                         // A failed load had no show and so no watch to end;
                                                         // the banner is simply requested again.
                                                         RequestBannerAgain();
                                                         s.Logger(s.Scrub(error.Message));
                                                     }));
        Attach(*self.sdk_, e.OnAdDisplayedEvent,
               Relay<std::string, max::MaxAdInfo>(&self, "OnAppOpenDisplayedEvent", [](Self& s, auto&, auto&) {
                   s.AppOpenState(false);
                   // An ad of the low unit is counted under this name as well, since both units
                   // share these handlers.
                   LogAdEvent("MAX_HAppOpen_Shown");
               }));
        Attach(*self.sdk_, e.OnAdDisplayFailedEvent,
               Relay<std::string, max::MaxErrorInfo, max::MaxAdInfo>(&self, "OnAppOpenAdFailedToDisplayEvent",
                                                                     [](Self& s, auto&, auto&, auto&) {
                                                                         if (!s.sdk_->watch.Ended()) return;
                                                                         ReloadAds();
                                                                         LogAdEvent("MAX_HAppOpen_Error");
                                                                     }));
        Attach(*self.sdk_, e.OnAdHiddenEvent,
               Relay<std::string, max::MaxAdInfo>(&self, "OnAppOpenHiddenEvent", [](Self& s, auto&, auto&) {
                   // Ending the watch decides who gives the game back, this handler or the
                   // time-out, but not both. The time-outs of the two app-open Show methods make
                   // the same reload and banner calls.
                   if (!s.sdk_->watch.Ended()) return;
                   ReloadAds();
                   RequestBannerAgain();
                   LogAdEvent("MAX_HAppOpen_End");
               }));
        Paid(self, e, "OnAppOpenRevenuePaidEvent", "ad_impression_MAX_AppOpen", "all_ad_impression_AppOpen");
    }

    static void Banner(Self& self) {
        auto& e = max::MaxSdkCallbacks::Banner;
        Attach(*self.sdk_, e.OnAdLoadedEvent,
               Relay<std::string, max::MaxAdInfo>(&self, "OnBannerAdLoadedEvent", [](Self& s, auto&, auto&) {
                   engine::Debug::Log("kelmo => MAX Banner Loaded ");
                   s.Logger("Loaded Banner");
                   // The banner that has loaded replaces the house banner, AdMob's and
                   // LevelPlay's. The other two managers may be missing, so both are tested.
                   HideHouseBanners();
                   if (engine::Ref<GoogleAdsManager> admob = GoogleAdsManager::Instance()) admob->HideBanner();
                   if (engine::Ref<LevelPlayAdsManager> levelPlay = LevelPlayAdsManager::Instance())
                       levelPlay->HideBanner();
               }));
        Attach(*self.sdk_, e.OnAdLoadFailedEvent,
               Relay<std::string, max::MaxErrorInfo>(&self, "OnBannerAdLoadFailedEvent",
                                                     [](Self& s, auto&, const max::MaxErrorInfo& error) {
                                                         s.Logger(s.Scrub(error.Message));
                                                         engine::Debug::Log("kelmo => MAX Banner Failed ");
                                                         s.StartCoroutine(s.OnBannerFailed());
                                                     }));
        Paid(self, e, "OnBannerAdRevenuePaidEvent", "ad_impression_MAX_Banner", "all_ad_impression_Banner");
    }

    // The MREC fills the native box, so its handlers deal with the native slot and not with the
    // banners.
    static void MRec(Self& self) {
        auto& e = max::MaxSdkCallbacks::MRec;
        Attach(*self.sdk_, e.OnAdLoadedEvent,
               Relay<std::string, max::MaxAdInfo>(&self, "OnMRecAdLoadedEvent", [](Self& s, auto&, auto&) {
                   s.Logger("Loaded MREC");
                   HideInHouse(InHouseSlot::NativeInHouse);
                   if (engine::Ref<GoogleAdsManager> admob = GoogleAdsManager::Instance()) admob->HideNativeBanner();
               }));
        Attach(*self.sdk_, e.OnAdLoadFailedEvent,
               Relay<std::string, max::MaxErrorInfo>(&self, "OnMRecAdLoadFailedEvent",
                                                     [](Self& s, auto&, const max::MaxErrorInfo& error) {
                                                         s.Logger(s.Scrub(error.Message));
                                                         // Cleared at once and not left to the coroutine,
                                                         // which waits 0.1 seconds first and whose
                                                         // HideNativeBanner leaves the flag alone when memory
                                                         // is short or the unit id is empty.
                                                         s.NativeState = false;
                                                         s.StartCoroutine(s.OnNativeFailed());
                                                     }));
        Paid(self, e, "OnMRecAdRevenuePaidEvent", "ad_impression_MAX_MRec", "all_ad_impression_MRec");
    }
};

engine::Ref<MaxAdsManager> MaxAdsManager::Instance() {
    // The search runs on each call until a manager is found, so calls made before Awake work too;
    // the result is empty when there is none to find.
    if (!instance_) instance_ = engine::FindObjectOfType<MaxAdsManager>();
    return instance_;
}

// Defined in this file, below Sdk, because the smart pointer needs the complete type to delete it.
MaxAdsManager::MaxAdsManager() : sdk_(std::make_unique<Sdk>()) {}
MaxAdsManager::~MaxAdsManager() = default;

void MaxAdsManager::Awake() {
    if (!instance_) instance_ = this;
}

void MaxAdsManager::Start() {
    if (engine::Ref<AdsConfigLoader> loader = AdsConfigLoader::Instance()) ads = loader->adsConfigAndroid;
}

void MaxAdsManager::OnDestroy() {
    for (auto& remove : sdk_->unsubscribe) remove();
    sdk_->unsubscribe.clear();
}

// The load and show methods call this before they read an id, so a configuration that arrives
// late, or ids that change in it, are picked up at the next load or show. Without a configuration
// the ids keep their earlier values.
void MaxAdsManager::GetIds() {
    if (!ads) return;
    LowAppOpenAdUnitId = ads->AppLovinLowAppOpenID;
    HighAppOpenAdUnitId = ads->AppLovinHighAppOpenID;
    bannerAdUnitId = ads->AppLovinBannerID;
    adUnitId = ads->AppLovinInterstitialID;
    RewardedadUnitId = ads->AppLovinRewardedID;
    mrecAdUnitId = ads->AppLovinNativeBannerID;
}

// Covers the six unit ids that GetIds fills; an id added there has to be added here too if it is
// to stay out of the log.
std::string MaxAdsManager::Scrub(std::string text) const {
    return ad_revenue::Redacted(std::move(text), {LowAppOpenAdUnitId, HighAppOpenAdUnitId, bannerAdUnitId, adUnitId,
                                                  RewardedadUnitId, mrecAdUnitId});
}

void MaxAdsManager::Init() {
    // With too little memory nothing is subscribed or started, and a later call can still do the
    // full work.
    if (!HaveMemory()) return;
    GetIds();
    // Subscribed ahead of InitializeSdk so that the completion event finds its handler, and only
    // once, however often Init is called.
    if (!sdk_->initialized) {
        sdk_->initialized = true;
        Attach(*sdk_, max::MaxSdkCallbacks::OnSdkInitializedEvent,
               Relay<max::SdkConfiguration>(this, "OnSdkInitializedEvent", [](Self& s, auto&) {
                   // Of these three only InitializeHighAppOpen also loads an ad; the banner and
                   // the MREC wait for their Show methods. All three can run again without
                   // attaching twice.
                   s.InitializeHighAppOpen();
                   s.InitializeBannerAds();
                   s.InitializeMRECAds();
               }));
    }
    max::MaxSdk::InitializeSdk();
}

void MaxAdsManager::InitializeHighAppOpen() {
    // exchange sets the flag and returns its old value: false on the first call, which attaches
    // the handlers, and true afterwards, which leaves only the load.
    if (!std::exchange(sdk_->highAppOpen, true)) MaxAdsHandlers::AppOpen(*this);
    LoadHighAppOpenAd();
}

// When this runs first, both exchanges return false: the handlers are attached and the high flag
// is set too, so a later InitializeHighAppOpen only loads. When it runs after the high one, the
// second exchange returns true and nothing more is attached.
void MaxAdsManager::InitializeLowAppOpen() {
    // Its events arrive at the "high" handlers, so it only needs them attached.
    if (!std::exchange(sdk_->lowAppOpen, true) && !std::exchange(sdk_->highAppOpen, true))
        MaxAdsHandlers::AppOpen(*this);
    LoadLowAppOpenAd();
}

void MaxAdsManager::InitializeInterstitialAds() {
    // Has to run before an interstitial is shown: without these handlers no event ends the watch,
    // and the game comes back only through the time-out.
    if (!std::exchange(sdk_->interstitial, true)) MaxAdsHandlers::Interstitial(*this);
    LoadInterstitial();
}

void MaxAdsManager::InitializeRewardedAds() {
    // Needed before a rewarded ad is shown, since the reward reaches the gate only through these
    // handlers.
    if (!std::exchange(sdk_->rewarded, true)) MaxAdsHandlers::Rewarded(*this);
    LoadRewardedAd();
}

void MaxAdsManager::InitializeBannerAds() {
    // Attaches only. The banner is created by ShowBanner, which must come after this for a failed
    // load to lead to the house banner.
    if (!std::exchange(sdk_->banner, true)) MaxAdsHandlers::Banner(*this);
}

void MaxAdsManager::InitializeMRECAds() {
    if (!std::exchange(sdk_->mrec, true)) MaxAdsHandlers::MRec(*this);
}

// ---- full-screen ads ---------------------------------------------------------------------------

bool MaxAdsManager::isInterstitialLoaded() {
    // Short of memory it answers no even when the SDK holds an ad. It tests the id from the last
    // GetIds, which is why ShowInterstitialAd refreshes the ids first.
    return HaveMemory() && !adUnitId.empty() && max::MaxSdk::IsInterstitialReady(adUnitId);
}

bool MaxAdsManager::isRewardedLoaded() {
    return HaveMemory() && !RewardedadUnitId.empty() && max::MaxSdk::IsRewardedAdReady(RewardedadUnitId);
}

bool MaxAdsManager::IsHighAppOpenAdAvailable() {
    return !HighAppOpenAdUnitId.empty() && max::MaxSdk::IsAppOpenAdReady(HighAppOpenAdUnitId);
}

bool MaxAdsManager::IsLowAppOpenAdAvailable() {
    return !LowAppOpenAdUnitId.empty() && max::MaxSdk::IsAppOpenAdReady(LowAppOpenAdUnitId);
}

void MaxAdsManager::LoadInterstitial() {
    if (!HaveMemory()) return;
    GetIds();
    // A ready ad is kept; a load is requested only when there is none to show.
    if (!adUnitId.empty() && !max::MaxSdk::IsInterstitialReady(adUnitId)) max::MaxSdk::LoadInterstitial(adUnitId);
}

void MaxAdsManager::LoadRewardedAd() {
    if (!HaveMemory()) return;
    GetIds();
    if (!RewardedadUnitId.empty() && !max::MaxSdk::IsRewardedAdReady(RewardedadUnitId))
        max::MaxSdk::LoadRewardedAd(RewardedadUnitId);
}

void MaxAdsManager::LoadHighAppOpenAd() {
    GetIds();
    if (!HighAppOpenAdUnitId.empty() && !max::MaxSdk::IsAppOpenAdReady(HighAppOpenAdUnitId))
        max::MaxSdk::LoadAppOpenAd(HighAppOpenAdUnitId);
}

void MaxAdsManager::LoadLowAppOpenAd() {
    GetIds();
    if (!LowAppOpenAdUnitId.empty() && !max::MaxSdk::IsAppOpenAdReady(LowAppOpenAdUnitId))
        max::MaxSdk::LoadAppOpenAd(LowAppOpenAdUnitId);
}

void MaxAdsManager::ShowInterstitialAd() {
    if (!HaveMemory()) return;
    GetIds();
    if (!isInterstitialLoaded()) return;
    // Started before the show call so that a close or failure event finds the watch running,
    // however soon it comes. If neither comes within closeTimeoutSeconds, this lambda reloads the
    // ads in their place.
    sdk_->watch.Showing(*this, closeTimeoutSeconds, [] {
        engine::Debug::LogWarning("kelmo => Applovin Interstitial ad never closed; the game goes on");
        ReloadAds();
    });
    max::MaxSdk::ShowInterstitial(adUnitId);
}

void MaxAdsManager::ShowRewardedAd(RewardCallback callback) {
    if (!HaveMemory()) return;
    GetIds();
    // Nothing to show leaves the callback of the ad before in place: the callback is taken only
    // by an ad that really shows, so a late event of that earlier ad never pays a new caller.
    if (!isRewardedLoaded()) return;
    sdk_->reward.Begin(std::move(callback));
    // The time-out does not answer the gate, so a reward event that arrives even later can still
    // pay the caller.
    sdk_->watch.Showing(*this, closeTimeoutSeconds, [] {
        engine::Debug::LogWarning("kelmo => Applovin Rewarded ad never closed; the game goes on");
        ReloadAds();
    });
    max::MaxSdk::ShowRewardedAd(RewardedadUnitId);
}

// Shows the ad with a null callback; this is the overload the reflection table offers.
void MaxAdsManager::ShowRewardedAd() { ShowRewardedAd(nullptr); }

void MaxAdsManager::ShowHighAppOpenAd() {
    AppOpenState(false);
    GetIds();
    // The ready test comes first: AppOpenWaits writes to the log and should do so only when an ad
    // is really being held back.
    if (!IsHighAppOpenAdAvailable() || AppOpenWaits()) return;
    sdk_->watch.Showing(*this, closeTimeoutSeconds, [] {
        engine::Debug::LogWarning("kelmo => Applovin App open ad never closed; the game goes on");
        ReloadAds();
        RequestBannerAgain();
    });
    max::MaxSdk::ShowAppOpenAd(HighAppOpenAdUnitId);
}

// The same path as for the high unit, with the other id. The events of this ad arrive at the
// shared app-open handlers, so one of the two app-open Initialize methods has to have run.
void MaxAdsManager::ShowLowAppOpenAd() {
    AppOpenState(false);
    GetIds();
    if (!IsLowAppOpenAdAvailable() || AppOpenWaits()) return;
    sdk_->watch.Showing(*this, closeTimeoutSeconds, [] {
        engine::Debug::LogWarning("kelmo => Applovin App open ad never closed; the game goes on");
        ReloadAds();
        RequestBannerAgain();
    });
    max::MaxSdk::ShowAppOpenAd(LowAppOpenAdUnitId);
}

// ---- banner and MREC ---------------------------------------------------------------------------

void MaxAdsManager::ShowBanner() {
    GetIds();
    // Below the memory threshold MAX draws nothing: a banner shown there could never be hidden
    // or destroyed again, since those need the memory too.
    if (!HaveMemory() || !BannerAllowed() || bannerAdUnitId.empty()) return;
    // The old banner goes even when the type is None; no new one is created then, and the screen
    // stays without a MAX banner.
    HideBanner();
    const BannerType type = CurrentBannerType();
    if (type != BannerType::None) {
        max::MaxSdk::CreateBanner(bannerAdUnitId, BannerPos());
        max::MaxSdk::ShowBanner(bannerAdUnitId);
        // On a screen 1080 wide a large banner gets 1080; a small one gets 320 on a phone and 468
        // elsewhere.
        const float width = type == BannerType::LargeBanner ? static_cast<float>(engine::Screen::width)
                            : IsPhoneScreen()               ? 320.0f
                                                            : 468.0f;
        max::MaxSdk::SetBannerWidth(bannerAdUnitId, width);
    }
    // With auto-refresh off, the ad changes only when the game asks for a banner again.
    max::MaxSdk::StopBannerAutoRefresh(bannerAdUnitId);
    engine::Debug::Log("kelmo => Requsting MAX Banner ");
}

void MaxAdsManager::HideBanner() {
    if (HaveMemory() && !bannerAdUnitId.empty()) max::MaxSdk::HideBanner(bannerAdUnitId);
}

void MaxAdsManager::DestroyBanner() {
    if (HaveMemory() && !bannerAdUnitId.empty()) max::MaxSdk::DestroyBanner(bannerAdUnitId);
}

void MaxAdsManager::ShowNativeBanner() {
    GetIds();
    if (!HaveMemory() || !NativeAllowed() || mrecAdUnitId.empty()) return;
    // Removes the previous box first; this also clears NativeState, which the last line sets
    // again.
    HideNativeBanner();
    max::MaxSdk::CreateMRec(mrecAdUnitId, NativePos());
    max::MaxSdk::ShowMRec(mrecAdUnitId);
    max::MaxSdk::StopMRecAutoRefresh(mrecAdUnitId);
    // Set when the box is requested, not when it has loaded; the load-failure handler clears it
    // again.
    NativeState = true;
}

void MaxAdsManager::HideNativeBanner() {
    // NativeState changes only together with the SDK call: when this test stops the call, the flag
    // keeps its value.
    if (!HaveMemory() || mrecAdUnitId.empty()) return;
    max::MaxSdk::HideMRec(mrecAdUnitId);
    NativeState = false;
}

void MaxAdsManager::DestroyNativeBanner() {
    if (!HaveMemory() || mrecAdUnitId.empty()) return;
    max::MaxSdk::DestroyMRec(mrecAdUnitId);
    NativeState = false;
}

// LevelPlay's OnBannerFailed chooses between MAX and the house banner by this answer. It tells
// whether a banner can be requested, not whether one is loaded.
bool MaxAdsManager::CanLoadBanner() {
    GetIds();
    return HaveMemory() && !bannerAdUnitId.empty();
}

// Const, so it cannot refresh the ids and judges by the one last read.
bool MaxAdsManager::CanLoadNativeBanner() const { return HaveMemory() && !mrecAdUnitId.empty(); }

// Whether banners are allowed is asked after the wait, as it may have changed since the request.
// The event is logged whether or not the house banner is shown.
engine::Routine MaxAdsManager::OnBannerFailed() {
    co_await engine::WaitForSecondsRealtime{0.1f};
    HideBanner();
    if (BannerAllowed()) ShowHouseBanner(CurrentBannerType());
    LogAdEvent("Banner_Failed");
}

// Twin of OnBannerFailed for the native box, with the NativeInHouse slot as the replacement.
engine::Routine MaxAdsManager::OnNativeFailed() {
    co_await engine::WaitForSecondsRealtime{0.1f};
    HideNativeBanner();
    if (NativeAllowed()) ShowInHouse(InHouseSlot::NativeInHouse);
    LogAdEvent("N_Banner_Failed");
}

// ---- the rest ----------------------------------------------------------------------------------

void MaxAdsManager::AppOpenState(bool status) {
    if (engine::Ref<GoogleAdsManager> admob = GoogleAdsManager::Instance()) admob->CanShowAppOpen = status;
}

void MaxAdsManager::Logger(std::string_view str) const {
    if (ShowDebug) engine::Debug::Log(str);
}

void MaxAdsManager::OpenDebugger() { max::MaxSdk::ShowMediationDebugger(); }

// The cast picks the ShowRewardedAd without parameters; the bare name is overloaded and would be
// ambiguous here.
void MaxAdsManager::Reflect(engine::TypeBuilder<MaxAdsManager>& t) {
    t.Base<engine::Behaviour>()
        .Static("Instance", [] { return Instance(); })
        .Field("ShowDebug", &MaxAdsManager::ShowDebug)
        .Field("NativeState", &MaxAdsManager::NativeState)
        .Field("closeTimeoutSeconds", &MaxAdsManager::closeTimeoutSeconds)
        .Operation("GetIds", &MaxAdsManager::GetIds)
        .Operation("Init", &MaxAdsManager::Init)
        .Operation("isInterstitialLoaded", &MaxAdsManager::isInterstitialLoaded)
        .Operation("isRewardedLoaded", &MaxAdsManager::isRewardedLoaded)
        .Operation("IsHighAppOpenAdAvailable", &MaxAdsManager::IsHighAppOpenAdAvailable)
        .Operation("ShowInterstitialAd", &MaxAdsManager::ShowInterstitialAd)
        .Operation("ShowRewardedAd", static_cast<void (MaxAdsManager::*)()>(&MaxAdsManager::ShowRewardedAd))
        .Operation("ShowHighAppOpenAd", &MaxAdsManager::ShowHighAppOpenAd)
        .Operation("ShowBanner", &MaxAdsManager::ShowBanner)
        .Operation("HideBanner", &MaxAdsManager::HideBanner)
        .Operation("DestroyBanner", &MaxAdsManager::DestroyBanner)
        .Operation("ShowNativeBanner", &MaxAdsManager::ShowNativeBanner)
        .Operation("HideNativeBanner", &MaxAdsManager::HideNativeBanner)
        .Operation("DestroyNativeBanner", &MaxAdsManager::DestroyNativeBanner)
        .Operation("OpenDebugger", &MaxAdsManager::OpenDebugger);
}

}  // namespace game
