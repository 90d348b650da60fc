/*
 * Loads and shows AdMob's full-screen ads and reports what they earn. Each load asks the network
 * for an ad, and its callback stores the ad in sdk_ and attaches the handlers of that format. Each
 * show arms the shared watch first; of a close, a show failure and the time-out, only the first
 * gives the game back and reloads. Foreground events take a longer way: they set a flag that
 * Update turns into an app-open request. Until a config is set, unit ids count as empty and no
 * full-screen ad is requested.
 */
#include "ads/admob/google_ads_manager.h"

#include <string>

#include "ads/adapter_support/ad_layer_calls.h"
#include "ads/adapter_support/ad_revenue.h"
#include "ads/adapter_support/main_thread_relay.h"
#include "ads/admob/google_ads_sdk.h"
#include "ads/config/ads_config_android.h"
#include "ads/config/ads_config_loader.h"
#include "ads/levelplay/level_play_ads_manager.h"
#include "engine/core/assets.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "platform/ads_sdk/admob/mobile_ads.h"

namespace game {

namespace admob = platform::admob;

namespace {

// Unit returns a reference, so the empty answer needs an object that outlives the call.
const std::string kNoUnit;

std::string PaidText(std::string_view what, const admob::AdValue& value) {
    return std::string(what) + " (currency: " + value.CurrencyCode + ", value: " + std::to_string(value.Value);
}

}  // namespace

// The event handlers, kept out of the header: each runs on the main thread (see Relay).
struct GoogleAdsHandlers {
    using Self = GoogleAdsManager;

    // Shared by the full-screen formats: one paid impression sends the per-network event, the
    // per-format event and the overall event, in that order.
    static void OnFullScreenPaid(Self& self, const char* what, const char* perNetwork, const char* perFormat,
                                 const admob::AdValue& value) {
        self.Print(PaidText(what, value));
        self.AdUnitRevenueCallBack(perNetwork, value.Value);
        self.AdUnitRevenueCallBack(perFormat, value.Value);
        self.AllAdsImpression(value.Value);
    }

    // Called for each loaded ad from the load callback, since the handlers belong to the ad object
    // and the next ad comes without them.
    static void SubscribeInterstitial(Self& self, const std::shared_ptr<admob::InterstitialAd>& ad) {
        ad->OnAdFullScreenContentOpened.Add(Relay<>(&self, "OnInterstitialOpened", [](Self& s) {
            s.Print("Interstitial ad opening.");
            // Update reads this flag, so from here on a return to the foreground brings no
            // app-open ad until the flag is set again.
            s.CanShowAppOpen = false;
            LogAdEvent("ADMOB_Inter_Shown");
        }));
        ad->OnAdFullScreenContentClosed.Add(Relay<>(&self, "OnInterstitialClosed", [](Self& s) {
            s.Print("Interstitial ad closed.");
            if (!s.sdk_->watch.Ended()) return;  // the time-out already gave the game back
            ReloadAds();
            LogAdEvent("ADMOB_Inter_End");
        }));
        ad->OnAdImpressionRecorded.Add(Relay<>(&self, "OnInterstitialImpression",
                                               [](Self& s) { s.Print("Interstitial ad recorded an impression."); }));
        ad->OnAdClicked.Add(
            Relay<>(&self, "OnInterstitialClicked", [](Self& s) { s.Print("Interstitial ad recorded a click."); }));
        ad->OnAdFullScreenContentFailed.Add(
            Relay<admob::AdError>(&self, "OnInterstitialFailedToShow", [](Self& s, const admob::AdError& error) {
                s.Print("Interstitial ad failed to show with error: " + s.Scrub(error.GetMessage()));
                // A failed show ends the ad just as a close does. If both events arrive, or the
                // time-out came first, the later one stops here and nothing is reloaded twice.
                if (!s.sdk_->watch.Ended()) return;
                ReloadAds();
                LogAdEvent("ADMOB_Inter_Error");
            }));
        ad->OnAdPaid.Add(Relay<admob::AdValue>(&self, "OnInterstitialPaid", [](Self& s, const admob::AdValue& v) {
            OnFullScreenPaid(s, "Interstitial ad received a paid event.", "ad_impression_Admob_inter",
                             "all_ad_impression_Inter", v);
        }));
    }

    // Rewarded and rewarded interstitial differ only in their flag, texts and revenue names.
    struct RewardedKind {
        // A pointer to the member flag lets one set of handlers serve both RewardedLoaded and
        // RewardedInterstitialLoaded.
        bool Self::*loaded;
        const char* name;  // "Rewarded ad" / "Rewarded intersitial ad"
        const char* perNetwork;
        const char* perFormat;
    };

    template <class Ad>
    static void SubscribeRewarded(Self& self, const std::shared_ptr<Ad>& ad, RewardedKind kind) {
        const std::string name = kind.name;
        ad->OnAdFullScreenContentOpened.Add(Relay<>(&self, "OnRewardedOpened", [kind, name](Self& s) {
            s.Print(name + " opening.");
            // Cleared on opening, not only on close, so the ad counts as used up while it is still
            // on screen.
            s.*kind.loaded = false;
            s.CanShowAppOpen = false;
            LogAdEvent("ADMOB_Rewarded_Shown");
        }));
        ad->OnAdFullScreenContentClosed.Add(Relay<>(&self, "OnRewardedClosed", [kind, name](Self& s) {
            s.Print(name + " closed.");
            s.*kind.loaded = false;
            // No answer here: a reward the network reports after the close still counts.
            if (!s.sdk_->watch.Ended()) return;
            ReloadAds();
            LogAdEvent("ADMOB_Rewarded_End");
        }));
        ad->OnAdImpressionRecorded.Add(
            Relay<>(&self, "OnRewardedImpression", [name](Self& s) { s.Print(name + " recorded an impression."); }));
        ad->OnAdClicked.Add(
            Relay<>(&self, "OnRewardedClicked", [name](Self& s) { s.Print(name + " recorded a click."); }));
        ad->OnAdFullScreenContentFailed.Add(
            Relay<admob::AdError>(&self, "OnRewardedFailedToShow", [kind, name](Self& s, const admob::AdError& error) {
                s.Print(name + " failed to show with error: " + s.Scrub(error.GetMessage()));
                s.*kind.loaded = false;
                // Answered before the watch is asked, so the game hears of the failure even when
                // the time-out has already handled the screen. If the reward was already granted,
                // the gate ignores this answer.
                s.sdk_->reward.Answer(false);
                if (!s.sdk_->watch.Ended()) return;
                ReloadAds();
                LogAdEvent("ADMOB_Reward_Error");
            }));
        ad->OnAdPaid.Add(Relay<admob::AdValue>(&self, "OnRewardedPaid", [kind, name](Self& s, const admob::AdValue& v) {
            // The temporary string lives until the call returns, so its c_str stays valid
            // throughout.
            OnFullScreenPaid(s, (name + " received a paid event.").c_str(), kind.perNetwork, kind.perFormat, v);
        }));
    }

    // App-open ads differ from the other formats: banners are taken down while the ad is up and
    // asked for again afterwards, and only the app-open ad is loaded again, without ReloadAds.
    static void SubscribeAppOpen(Self& self, const std::shared_ptr<admob::AppOpenAd>& ad) {
        ad->OnAdFullScreenContentOpened.Add(Relay<>(&self, "OnAppOpenOpened", [](Self& s) {
            s.Print("App open ad opening.");
            s.CanShowAppOpen = false;
            s.HideBanner();
            if (engine::Ref<LevelPlayAdsManager> levelPlay = LevelPlayAdsManager::Instance()) levelPlay->HideBanner();
            engine::Debug::Log("kelmo => Banner Hide");
            LogAdEvent("ADMOB_AppOpen_Shown");
            engine::Debug::Log("kelmo => AppOpen Loaded And Open");
        }));
        ad->OnAdFullScreenContentClosed.Add(Relay<>(&self, "OnAppOpenClosed", [](Self& s) {
            s.Print("App open ad closed.");
            if (!s.sdk_->watch.Ended()) return;
            engine::Debug::Log("kelmo => Loading...AppOpen Closed");
            s.DestroyAppOpenAd();  // spent: the next one is loaded at once
            // The slot is empty by now, so LoadAppOpenAd does not stop at its check for a fresh
            // ad.
            s.LoadAppOpenAd();
            // From here a return to the foreground may ask for an app-open ad again, though
            // ShowAppOpenAd still refuses it during the quiet time.
            s.CanShowAppOpen = true;
            RequestBannerAgain();
            LogAdEvent("ADMOB_AppOpen_End");
        }));
        ad->OnAdImpressionRecorded.Add(
            Relay<>(&self, "OnAppOpenImpression", [](Self& s) { s.Print("App open ad recorded an impression."); }));
        ad->OnAdClicked.Add(
            Relay<>(&self, "OnAppOpenClicked", [](Self& s) { s.Print("App open ad recorded a click."); }));
        ad->OnAdFullScreenContentFailed.Add(
            Relay<admob::AdError>(&self, "OnAppOpenFailedToShow", [](Self& s, const admob::AdError& error) {
                s.Print("App open ad failed to show with error: " + s.Scrub(error.GetMessage()));
                if (!s.sdk_->watch.Ended()) return;
                engine::Debug::Log("kelmo => Loading...AppOpen Failed");
                s.DestroyAppOpenAd();
                s.LoadAppOpenAd();
                RequestBannerAgain();
                LogAdEvent("ADMOB_AppOpen_Error");
            }));
        ad->OnAdPaid.Add(Relay<admob::AdValue>(&self, "OnAppOpenPaid", [](Self& s, const admob::AdValue& v) {
            OnFullScreenPaid(s, "App open ad received a paid event.", "ad_impression_Admob_AppOpen",
                             "all_ad_impression_AppOpen", v);
        }));
    }
};

// The scene is searched only while no instance is cached. The result is still empty when the scene
// has no such component, so callers must test it.
engine::Ref<GoogleAdsManager> GoogleAdsManager::Instance() {
    if (!instance_) instance_ = engine::FindObjectOfType<GoogleAdsManager>();
    return instance_;
}

// sdk_ is made together with the component, which is why the methods use it without a null check.
GoogleAdsManager::GoogleAdsManager() : sdk_(std::make_unique<Sdk>()) {}
GoogleAdsManager::~GoogleAdsManager() = default;

void GoogleAdsManager::Awake() {
    if (!instance_) instance_ = this;
}

void GoogleAdsManager::Start() {
    // On iOS the app keeps running behind a full-screen ad unless this is set.
    admob::MobileAds::SetiOSAppPauseOnBackground(true);
    // Without a loader, ads keeps its earlier value; while it is null, Unit answers with an empty
    // id.
    if (engine::Ref<AdsConfigLoader> loader = AdsConfigLoader::Instance()) ads = loader->adsConfigAndroid;
}

void GoogleAdsManager::Update() {
    if (!sdk_->foregroundPending) return;
    // Cleared before CanShowAppOpen is tested, so a return to the foreground that may not show an
    // ad is forgotten instead of showing one later.
    sdk_->foregroundPending = false;
    if (CanShowAppOpen) RequestAppOpen();
}

// The notifier does not belong to this component and may outlive it, so the subscription is taken
// back here. Zero stands for no subscription, which is also what InitializeAppOpen tests.
void GoogleAdsManager::OnDestroy() {
    if (sdk_->appStateHandler) admob::AppStateEventNotifier::AppStateChanged().Remove(sdk_->appStateHandler);
    sdk_->appStateHandler = 0;
}

// ---- start-up ----------------------------------------------------------------------------------

void GoogleAdsManager::Init(bool state) {
    InitializeAdmob(state);
    InitializeAppOpen();
}

void GoogleAdsManager::InitializeAdmob(bool) {
    admob::RequestConfiguration configuration;
    configuration.TestDeviceIds = {"SIMULATOR"};
    configuration.TagForChildDirected = admob::TagForChildDirectedTreatment::Unspecified;
    // Set before Initialize, so the configuration is already in force for the first ad request.
    admob::MobileAds::SetRequestConfiguration(configuration);
    admob::MobileAds::Initialize(Relay<admob::InitializationStatus>(
        this, "HandleInitCompleteAction",
        [](Self& s, const admob::InitializationStatus&) { s.HandleInitCompleteAction(); }));
}

void GoogleAdsManager::HandleInitCompleteAction() {
    Print("Initialization complete.");
    admob::MobileAdsEventExecutor::ExecuteInUpdate([] {});
}

void GoogleAdsManager::InitializeAppOpen() {
    // Init runs twice when the consent flow starts the networks before the start-up routine
    // does: one subscription, or every return to the foreground would ask twice.
    if (sdk_->appStateHandler) return;
    // The returned number is kept both to unsubscribe in OnDestroy and as the mark that a
    // subscription exists.
    sdk_->appStateHandler = admob::AppStateEventNotifier::AppStateChanged().Add(Relay<admob::AppState>(
        this, "OnAppStateChanged",
        [](Self& s, admob::AppState state) { s.OnAppStateChanged(state == admob::AppState::Foreground); }));
}

// Only records the return. Several foreground events before the next Update lead to one request,
// and a move to the background leaves a pending one in place.
void GoogleAdsManager::OnAppStateChanged(bool foreground) {
    Print(std::string("App State is ") +
          std::string(admob::NameOf(foreground ? admob::AppState::Foreground : admob::AppState::Background)));
    if (foreground) sdk_->foregroundPending = true;  // acted on at the next Update
}

void GoogleAdsManager::Print(std::string_view str) const {
    if (DebugMode) engine::Debug::Log(str);
}

void GoogleAdsManager::ClearMemory() { engine::Resources::UnloadUnusedAssets(); }

// Masks the unit ids and the app id in network error texts. An id added to the config must be
// added to this list as well, or it can reach the log unmasked. Without a config there is nothing
// to compare with, and the text is returned unchanged.
std::string GoogleAdsManager::Scrub(std::string text) const {
    if (!ads) return text;
    return ad_revenue::Redacted(
        std::move(text), {ads->LowBanner, ads->BannerID, ads->CollapsibleBannerID, ads->AppOpenID, ads->LowAppOpenID,
                          ads->LowInterstitialID, ads->InterstitialID, ads->RewardedID, ads->RewardedInterstitial,
                          ads->NativeBanner, ads->LowNativeBanner, ads->AdmobAppID});
}

// The ids are passed as member pointers so that the config is followed only after the null check.
// The returned reference points into the config, or at kNoUnit, and is not a copy.
const std::string& GoogleAdsManager::Unit(std::string AdsConfigAndroid::*enough,
                                          std::string AdsConfigAndroid::*low) const {
    if (!ads) return kNoUnit;
    return HaveMemory() ? (*ads).*enough : (*ads).*low;
}

// ---- interstitial ------------------------------------------------------------------------------

void GoogleAdsManager::LoadInterstitialAd() {
    const std::string& unit = Unit(&AdsConfigAndroid::InterstitialID, &AdsConfigAndroid::LowInterstitialID);
    if (unit.empty()) {
        // Without a unit no new ad can come, and the old one is dropped too, so
        // isInterstitialLoaded answers false.
        sdk_->interstitialAd.reset();
        return;
    }
    // The old ad is destroyed and its slot emptied at once, so isInterstitialLoaded is false until
    // the callback stores a new one.
    if (sdk_->interstitialAd) sdk_->interstitialAd->Destroy();
    sdk_->interstitialAd.reset();
    admob::InterstitialAd::Load(
        unit, admob::AdRequest{},
        Relay<std::shared_ptr<admob::InterstitialAd>, std::optional<admob::LoadAdError>>(
            this, "OnInterstitialLoaded",
            [](Self& s, const std::shared_ptr<admob::InterstitialAd>& ad,
               const std::optional<admob::LoadAdError>& error) {
                // Either an error or a missing ad counts as a failure. The slot then stays empty,
                // and no new attempt is made from here.
                if (error) {
                    s.Print("Interstitial ad failed to load with error: " + s.Scrub(error->GetMessage()));
                    return;
                }
                if (!ad) {
                    s.Print("kelmo => Admob Interstitial ad failed to load.");
                    return;
                }
                s.Print("kelmo => Admob Interstitial ad loaded.");
                s.sdk_->interstitialAd = ad;
                // Attached in the same main-thread callback that stores the ad, so no show can
                // come in between and miss an event.
                GoogleAdsHandlers::SubscribeInterstitial(s, ad);
            }));
}

bool GoogleAdsManager::isInterstitialLoaded() const {
    return sdk_->interstitialAd && sdk_->interstitialAd->CanShowAd();
}

void GoogleAdsManager::ShowInterstitialAd() {
    if (!isInterstitialLoaded()) return;
    // When the time-out fires, the watch has already released the ad and restarted time and sound,
    // so this action has only to log and preload.
    sdk_->watch.Showing(*this, closeTimeoutSeconds, [] {
        engine::Debug::LogWarning("kelmo => Admob Interstitial ad never closed; the game goes on");
        ReloadAds();
    });
    sdk_->interstitialAd->Show();
}

// ---- rewarded ----------------------------------------------------------------------------------

void GoogleAdsManager::LoadRewardedAd() {
    if (!HaveMemory()) return;
    // The old ad and its flag go before the unit is looked up, so even an empty unit leaves
    // isRewardedLoaded false.
    sdk_->rewardedAd.reset();
    RewardedLoaded = false;  // until the new one is in
    const std::string& unit = ads ? ads->RewardedID : kNoUnit;
    if (unit.empty()) return;
    admob::RewardedAd::Load(
        unit, admob::AdRequest{},
        Relay<std::shared_ptr<admob::RewardedAd>, std::optional<admob::LoadAdError>>(
            this, "OnRewardedLoaded",
            [](Self& s, const std::shared_ptr<admob::RewardedAd>& ad, const std::optional<admob::LoadAdError>& error) {
                if (error || !ad) {
                    s.RewardedLoaded = false;
                    s.Print(error ? "Rewarded ad failed to load with error: " + s.Scrub(error->GetMessage())
                                  : std::string("kelmo => Admob Rewarded ad failed to load."));
                    return;
                }
                s.RewardedLoaded = true;
                s.Print("kelmo => Admob Rewarded ad loaded.");
                s.sdk_->rewardedAd = ad;
                GoogleAdsHandlers::SubscribeRewarded(s, ad,
                                                     {&Self::RewardedLoaded, "Rewarded ad",
                                                      "ad_impression_Admob_Rewarded", "all_ad_impression_Rewarded"});
            }));
}

bool GoogleAdsManager::isRewardedLoaded() const { return RewardedLoaded; }

void GoogleAdsManager::ShowRewardedAd(RewardCallback callback) {
    if (!HaveMemory()) return;
    // Both are needed: the slot keeps the ad object after it was shown, and the flag, cleared on
    // opening, tells that it is spent.
    if (!sdk_->rewardedAd || !RewardedLoaded) {
        if (callback) callback(false);
        return;
    }
    // The reward handler below keeps this ad's own entry instead of asking the gate for the
    // current one. A reward that arrives after another ad has begun therefore still reaches the
    // callback it belongs to.
    auto shown = sdk_->reward.Begin(std::move(callback));
    // The time-out gives no answer to the callback, so a reward reported later can still count.
    sdk_->watch.Showing(*this, closeTimeoutSeconds, [this] {
        engine::Debug::LogWarning("kelmo => Admob Rewarded ad never closed; the game goes on");
        RewardedLoaded = false;
        ReloadAds();
    });
    sdk_->rewardedAd->Show(
        Relay<admob::Reward>(this, "OnUserEarnedReward", [shown](Self& s, const admob::Reward& reward) {
            RewardGate::Answer(shown, true);
            s.Print("Rewarded ad granted a reward: " + std::to_string(reward.Amount));
        }));
}

// Unlike in LoadRewardedAd, an ad already held stays ready while its replacement loads; the
// callback swaps it.
void GoogleAdsManager::LoadRewardedInterstitialAd() {
    if (!HaveMemory()) return;
    const std::string& unit = ads ? ads->RewardedInterstitial : kNoUnit;
    if (unit.empty()) {
        RewardedInterstitialLoaded = false;
        return;
    }
    admob::RewardedInterstitialAd::Load(
        unit, admob::AdRequest{},
        Relay<std::shared_ptr<admob::RewardedInterstitialAd>, std::optional<admob::LoadAdError>>(
            this, "OnRewardedInterstitialLoaded",
            [](Self& s, const std::shared_ptr<admob::RewardedInterstitialAd>& ad,
               const std::optional<admob::LoadAdError>& error) {
                if (error || !ad) {
                    s.RewardedInterstitialLoaded = false;
                    s.Print(error ? "Rewarded intersitial ad failed to load with error: " + s.Scrub(error->GetMessage())
                                  : std::string("Rewarded intersitial ad failed to load."));
                    return;
                }
                s.RewardedInterstitialLoaded = true;
                s.Print("Rewarded interstitial ad loaded.");
                s.sdk_->rewardedInterstitialAd = ad;
                GoogleAdsHandlers::SubscribeRewarded(
                    s, ad,
                    {&Self::RewardedInterstitialLoaded, "Rewarded intersitial ad", "ad_impression_Admob_Rewrded_inter",
                     "all_ad_impression_Rewrded_inter"});
            }));
}

bool GoogleAdsManager::isRewardedInterLoaded() const { return RewardedInterstitialLoaded; }

// Works like ShowRewardedAd and shares its gate and watch. The newest Begin therefore decides
// which ad a show failure answers, since those events name no ad.
void GoogleAdsManager::ShowRewardedInterstitialAd(RewardCallback callback) {
    if (!HaveMemory()) return;
    if (!sdk_->rewardedInterstitialAd || !RewardedInterstitialLoaded) {
        Print("Rewarded Interstitial ad is not ready yet.");
        if (callback) callback(false);
        return;
    }
    auto shown = sdk_->reward.Begin(std::move(callback));
    sdk_->watch.Showing(*this, closeTimeoutSeconds, [this] {
        engine::Debug::LogWarning("kelmo => Admob Rewarded interstitial ad never closed; the game goes on");
        RewardedInterstitialLoaded = false;
        ReloadAds();
    });
    sdk_->rewardedInterstitialAd->Show(
        Relay<admob::Reward>(this, "OnUserEarnedReward", [shown](Self& s, const admob::Reward& reward) {
            RewardGate::Answer(shown, true);
            s.Print("Rewarded interstitial granded a reward: " + std::to_string(reward.Amount));
        }));
}

// ---- app open ----------------------------------------------------------------------------------

bool GoogleAdsManager::AppOpenFresh() const {
    // An ad must be loaded, still showable and short of its expiry time; at the exact expiry time
    // it already counts as stale.
    return sdk_->appOpenAd && sdk_->appOpenAd->CanShowAd() && localClock() < sdk_->appOpenExpireTime;
}

bool GoogleAdsManager::IsAppOpenAdAvailable() const { return AppOpenFresh(); }

void GoogleAdsManager::LoadAppOpenAd() {
    Print("Requesting App Open ad.");
    engine::Debug::Log("kelmo => Requsting...AppOpenAd");
    ClearMemory();
    // An ad that can still be shown is kept, so repeated calls cost no new request.
    if (AppOpenFresh()) return;
    DestroyAppOpenAd();
    const std::string& unit = Unit(&AdsConfigAndroid::AppOpenID, &AdsConfigAndroid::LowAppOpenID);
    if (unit.empty()) return;
    admob::AppOpenAd::Load(
        unit, admob::AdRequest{},
        Relay<std::shared_ptr<admob::AppOpenAd>, std::optional<admob::LoadAdError>>(
            this, "OnAppOpenLoaded",
            [](Self& s, const std::shared_ptr<admob::AppOpenAd>& ad, const std::optional<admob::LoadAdError>& error) {
                if (error || !ad) {
                    s.Print(error ? "App open ad failed to load with error: " + s.Scrub(error->GetMessage())
                                  : std::string("App open ad failed to load."));
                    return;
                }
                // The lifetime counts from arrival, not from the request, and is set together with
                // the ad so that the two match.
                s.sdk_->appOpenExpireTime = localClock() + APPOPEN_TIMEOUT;
                s.sdk_->appOpenAd = ad;
                s.Print("App Open ad loaded. Please background the app and return.");
                GoogleAdsHandlers::SubscribeAppOpen(s, ad);
            }));
}

void GoogleAdsManager::DestroyAppOpenAd() {
    if (sdk_->appOpenAd) sdk_->appOpenAd->Destroy();
    sdk_->appOpenAd.reset();
}

void GoogleAdsManager::ShowAppOpenAd() {
    CanShowAppOpen = false;
    if (!IsAppOpenAdAvailable()) return;
    // Not while another full-screen ad is up or has only just closed: it would land on top of
    // it, or straight after it.
    if (FullScreenWatch::AppOpenMustWait()) {
        engine::Debug::Log("kelmo => AppOpen waits: another full-screen ad is up or has just closed");
        return;
    }
    // Repeats the steps of the close handler, because that handler stops at Ended once the
    // time-out has run: drop the spent ad, load the next, allow app-open ads again and ask for the
    // banner.
    sdk_->watch.Showing(*this, closeTimeoutSeconds, [this] {
        engine::Debug::LogWarning("kelmo => Admob App open ad never closed; the game goes on");
        DestroyAppOpenAd();
        LoadAppOpenAd();
        CanShowAppOpen = true;
        RequestBannerAgain();
    });
    sdk_->appOpenAd->Show();
}

// ---- revenue -----------------------------------------------------------------------------------

void GoogleAdsManager::AdUnitRevenueCallBack(std::string_view adimpression, std::optional<std::int64_t> valueMicros) {
    // No value means no event at all, rather than one of zero dollars.
    if (!valueMicros) return;
    ad_revenue::SendValue(adimpression, ad_revenue::DollarsFromMicros(*valueMicros));
}

void GoogleAdsManager::AllAdsImpression(std::optional<std::int64_t> valueMicros) {
    if (!valueMicros) return;
    // 2500 micros are sent as 0.0025 dollars and logged as 0.002500, since to_string writes six
    // decimals.
    const double value = ad_revenue::DollarsFromMicros(*valueMicros);
    ad_revenue::SendValue("all_ad_impression", value);
    engine::Debug::Log("kelmo => Revenue is Admob is:  " + std::to_string(value));
}

// The names are given as text, so renaming a method leaves its registered name unchanged.
// ShowRewardedAd and ShowRewardedInterstitialAd, which take a callback, are not registered.
void GoogleAdsManager::Reflect(engine::TypeBuilder<GoogleAdsManager>& t) {
    t.Base<engine::Behaviour>()
        .Static("Instance", [] { return Instance(); })
        .Field("DebugMode", &GoogleAdsManager::DebugMode)
        .Field("CanShowAppOpen", &GoogleAdsManager::CanShowAppOpen)
        .Field("RewardedLoaded", &GoogleAdsManager::RewardedLoaded)
        .Field("RewardedInterstitialLoaded", &GoogleAdsManager::RewardedInterstitialLoaded)
        .Field("closeTimeoutSeconds", &GoogleAdsManager::closeTimeoutSeconds)
        .Operation("LoadInterstitialAd", &GoogleAdsManager::LoadInterstitialAd)
        .Operation("ShowInterstitialAd", &GoogleAdsManager::ShowInterstitialAd)
        .Operation("isInterstitialLoaded", &GoogleAdsManager::isInterstitialLoaded)
        .Operation("LoadRewardedAd", &GoogleAdsManager::LoadRewardedAd)
        .Operation("isRewardedLoaded", &GoogleAdsManager::isRewardedLoaded)
        .Operation("LoadRewardedInterstitialAd", &GoogleAdsManager::LoadRewardedInterstitialAd)
        .Operation("isRewardedInterLoaded", &GoogleAdsManager::isRewardedInterLoaded)
        .Operation("LoadAppOpenAd", &GoogleAdsManager::LoadAppOpenAd)
        .Operation("ShowAppOpenAd", &GoogleAdsManager::ShowAppOpenAd)
        .Operation("DestroyAppOpenAd", &GoogleAdsManager::DestroyAppOpenAd)
        .Property("IsAppOpenAdAvailable", [](GoogleAdsManager& g) { return g.IsAppOpenAdAvailable(); })
        .Operation("ShowBanner", &GoogleAdsManager::ShowBanner)
        .Operation("HideBanner", &GoogleAdsManager::HideBanner)
        .Operation("DestroyBanner", &GoogleAdsManager::DestroyBanner)
        .Operation("ShowCollapsibleBanner", &GoogleAdsManager::ShowCollapsibleBanner)
        .Operation("HideCollapsibleBanner", &GoogleAdsManager::HideCollapsibleBanner)
        .Operation("DestroyCollapsibleBanner", &GoogleAdsManager::DestroyCollapsibleBanner)
        .Operation("ShowNativeBanner", &GoogleAdsManager::ShowNativeBanner)
        .Operation("HideNativeBanner", &GoogleAdsManager::HideNativeBanner)
        .Operation("DestroyNativeBanner", &GoogleAdsManager::DestroyNativeBanner)
        .Operation("NativeStatus", &GoogleAdsManager::NativeStatus);
}

}  // namespace game
