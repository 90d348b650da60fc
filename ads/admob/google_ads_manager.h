#pragma once
// GoogleAdsManager: the game's side of the AdMob network (letter "A" of the network orders). It
// loads and shows interstitial, rewarded, rewarded-interstitial and app-open ads, the standard
// banner (with a second-chance request on LowBanner), the collapsible banner and the native banner
// (a medium rectangle), hands a failed banner on to LevelPlay and a failed native banner on to MAX,
// reports paid impressions to analytics, and turns the app's return to the foreground into an
// app-open request.
//
// It holds CanShowAppOpen, the ad layer's one permission for app-open ads: cleared when a
// full-screen request starts or a full-screen ad opens, set again by the preloading pass, the
// failure paths and an app-open close.
//
// Every SDK event reaches this component on the main thread, whatever thread the network raised
// it on, and an exception escaping a handler is written to the error log like any other callback's.
// Below the device's memory threshold (AdsManager::HaveMemory) the Low units are used and the
// rewarded formats are neither loaded nor shown.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

class AdsConfigAndroid;

class GoogleAdsManager : public engine::Behaviour {
public:
    using RewardCallback = std::function<void(bool earned)>;

    // Registered when created if none is live; otherwise found in the loaded scenes on first use.
    static engine::Ref<GoogleAdsManager> Instance();

    bool DebugMode = false;                 // scene: the printed diagnostics go to the log
    bool CanShowAppOpen = true;             // permission for an app-open ad on return to the foreground
    std::shared_ptr<AdsConfigAndroid> ads;  // taken from AdsConfigLoader when first updated
    bool RewardedLoaded = false;
    bool RewardedInterstitialLoaded = false;
    static constexpr std::chrono::hours APPOPEN_TIMEOUT{4};
    // The local clock the app-open expiry is measured on; tests set their own.
    static inline std::function<std::chrono::system_clock::time_point()> localClock = [] {
        return std::chrono::system_clock::now();
    };
    // Real seconds after an ad opened with no close or failure from the network before the game
    // is given back as if it had closed (time running, sound on, the next ads preloaded).
    float closeTimeoutSeconds = 75.0f;

    GoogleAdsManager();
    ~GoogleAdsManager() override;

    void Awake() override;
    void Start() override;
    void Update() override;  // runs the app-state request queued from the SDK's notification
    void OnDestroy() override;

    // Start-up. STATE is unused; it is there for callers that pass the consent state.
    void Init(bool state = true);
    void InitializeAdmob(bool state = true);
    void InitializeAppOpen();
    void OnAppStateChanged(bool foreground);
    void HandleInitCompleteAction();

    // Interstitial.
    void LoadInterstitialAd();
    void ShowInterstitialAd();
    bool isInterstitialLoaded() const;
    // Rewarded: CALLBACK hears yes once when the reward is earned, no when nothing could be
    // shown or the ad failed while showing, nothing when the player closed it early.
    void LoadRewardedAd();
    void ShowRewardedAd(RewardCallback callback);
    bool isRewardedLoaded() const;
    void LoadRewardedInterstitialAd();
    void ShowRewardedInterstitialAd(RewardCallback callback);
    bool isRewardedInterLoaded() const;
    // App open: available while loaded, showable and younger than APPOPEN_TIMEOUT. Shown only
    // when no other full-screen ad is up and none ended in the last few seconds.
    void LoadAppOpenAd();
    void ShowAppOpenAd();
    void DestroyAppOpenAd();
    bool IsAppOpenAdAvailable() const;

    // Standard banner.
    void RequestBanner();
    void RequestSecondBanner();
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    // Collapsible banner.
    void RequestCollapsibleBanner();
    void ShowCollapsibleBanner();
    void HideCollapsibleBanner();
    void DestroyCollapsibleBanner();
    // Native banner (medium rectangle).
    void RequestNativeBanner();
    void RequestSecondNativeBanner();
    void ShowNativeBanner();
    void HideNativeBanner();
    void DestroyNativeBanner();
    bool NativeStatus() const;  // a native banner view exists
    // The failure hops: after 0.1 s of real time the view goes and the next network is asked.
    engine::Routine OnBannerFailed();
    engine::Routine OnBannerCollapsibleFailed();
    engine::Routine OnNativeFailed();

    // Revenue: VALUE_MICROS as the network reports it; nothing is sent without one.
    void AdUnitRevenueCallBack(std::string_view adimpression, std::optional<std::int64_t> valueMicros);
    void AllAdsImpression(std::optional<std::int64_t> valueMicros);

    void Print(std::string_view str) const;
    void ClearMemory();

    static void Reflect(engine::TypeBuilder<GoogleAdsManager>& t);

    struct Sdk;  // the SDK's objects this component owns (views, loaded ads)

private:
    using Self = GoogleAdsManager;
    friend struct GoogleAdsHandlers;
    // The unit for the device's memory: ENOUGH when it suffices, LOW otherwise; empty without a
    // configuration.
    const std::string& Unit(std::string AdsConfigAndroid::*enough, std::string AdsConfigAndroid::*low) const;
    // TEXT without any of this network's unit ids (error texts may quote them).
    std::string Scrub(std::string text) const;
    bool AppOpenFresh() const;  // held, showable and not expired
    enum class View { Banner, SecondBanner, Collapsible, Native, SecondNative };
    void RequestView(View which);
    static inline engine::Ref<GoogleAdsManager> instance_;
    std::unique_ptr<Sdk> sdk_;
};

}  // namespace game
