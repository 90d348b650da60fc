#pragma once
// MaxAdsManager: the game's side of the AppLovin MAX network (letter "M" of the network orders):
// interstitial, rewarded and "high" app-open ads, the banner of last resort before the house
// banner, and a medium rectangle (MREC) standing in as the native banner after AdMob's. Nothing of
// MAX runs below the device's memory threshold (AdsManager::HaveMemory): it is not started, and
// interstitial and rewarded ads are then never ready, loaded or shown.
//
// The six unit ids are copies of the shared AdsConfigAndroid record, taken again (GetIds) before
// every load and show and by the configuration loader after a download. An empty unit switches
// its format off. Every SDK event reaches this component on the main thread; an exception from a
// handler is written to the error log like any other callback's.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

class AdsConfigAndroid;

class MaxAdsManager : public engine::Behaviour {
public:
    using RewardCallback = std::function<void(bool earned)>;

    // Registered when created if none is live; otherwise found in the loaded scenes on first use.
    static engine::Ref<MaxAdsManager> Instance();

    bool ShowDebug = false;                 // scene: Logger texts go to the log
    std::shared_ptr<AdsConfigAndroid> ads;  // taken from AdsConfigLoader when first updated
    std::string LowAppOpenAdUnitId;         // AppLovinLowAppOpenID
    std::string HighAppOpenAdUnitId;        // AppLovinHighAppOpenID
    std::string bannerAdUnitId;             // AppLovinBannerID
    std::string adUnitId;                   // AppLovinInterstitialID
    std::string RewardedadUnitId;           // AppLovinRewardedID
    std::string mrecAdUnitId;               // AppLovinNativeBannerID
    bool NativeState = false;               // an MREC is being shown
    // Real seconds after an ad was displayed with no hidden or failure event before the game is
    // given back as if it had been hidden.
    float closeTimeoutSeconds = 75.0f;

    MaxAdsManager();
    ~MaxAdsManager() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void GetIds();
    void Init();
    // Subscribe this component's handlers to the SDK's events of one format; the first four then
    // load their ad.
    void InitializeHighAppOpen();
    void InitializeLowAppOpen();
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    void InitializeMRECAds();

    bool isInterstitialLoaded();
    bool isRewardedLoaded();
    bool IsHighAppOpenAdAvailable();
    bool IsLowAppOpenAdAvailable();
    void LoadInterstitial();
    void LoadRewardedAd();
    void LoadHighAppOpenAd();
    void LoadLowAppOpenAd();
    void ShowInterstitialAd();
    // CALLBACK hears yes once when the reward is earned, no when the ad fails while showing.
    void ShowRewardedAd(RewardCallback callback);
    void ShowRewardedAd();
    void ShowHighAppOpenAd();
    void ShowLowAppOpenAd();

    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    void ShowNativeBanner();
    void HideNativeBanner();
    void DestroyNativeBanner();
    bool CanLoadBanner();
    bool CanLoadNativeBanner() const;
    bool NativeStatus() const { return NativeState; }

    // The last hops of the chains: after 0.1 s of real time the house slot, if still allowed.
    engine::Routine OnBannerFailed();
    engine::Routine OnNativeFailed();

    void AppOpenState(bool status);  // sets GoogleAdsManager::CanShowAppOpen
    void Logger(std::string_view str) const;
    void OpenDebugger();

    static void Reflect(engine::TypeBuilder<MaxAdsManager>& t);

    struct Sdk;

private:
    using Self = MaxAdsManager;
    friend struct MaxAdsHandlers;
    std::string Scrub(std::string text) const;  // TEXT without this network's unit ids
    static inline engine::Ref<MaxAdsManager> instance_;
    std::unique_ptr<Sdk> sdk_;
};

}  // namespace game
