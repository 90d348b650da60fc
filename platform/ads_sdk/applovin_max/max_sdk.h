#pragma once
// MaxSdk: the simulated AppLovin MAX SDK. Ads are keyed by their unit identifier: one ad per
// unit is loaded at a time, a load of a unit that is ready does nothing, a show consumes it.
// An empty or "default" unit fails to load with InvalidAdUnitId, an unfilled one with NoFill.
// Banners and MRECs are created at a position (which starts their load), then shown, hidden and
// destroyed by unit; a created view is drawn over the game once loaded and shown.
// Results arrive through MaxSdkCallbacks.

#include <string>

#include "platform/ads_sdk/applovin_max/max_sdk_callbacks.h"
#include "platform/ads_sdk/applovin_max/max_types.h"

namespace platform::applovin {

class MaxSdk {
public:
    // Raises OnSdkInitializedEvent after the network's start-up latency; again only if called again.
    static void InitializeSdk();
    static bool IsInitialized();

    static void LoadInterstitial(const std::string& adUnitId);
    static bool IsInterstitialReady(const std::string& adUnitId);
    static void ShowInterstitial(const std::string& adUnitId);

    static void LoadRewardedAd(const std::string& adUnitId);
    static bool IsRewardedAdReady(const std::string& adUnitId);
    static void ShowRewardedAd(const std::string& adUnitId);

    static void LoadAppOpenAd(const std::string& adUnitId);
    static bool IsAppOpenAdReady(const std::string& adUnitId);
    static void ShowAppOpenAd(const std::string& adUnitId);

    // Banners are 320x50 until SetBannerWidth; created hidden until ShowBanner.
    static void CreateBanner(const std::string& adUnitId, BannerPosition position);
    static void SetBannerWidth(const std::string& adUnitId, float width);
    static void ShowBanner(const std::string& adUnitId);
    static void HideBanner(const std::string& adUnitId);
    static void DestroyBanner(const std::string& adUnitId);
    static void StartBannerAutoRefresh(const std::string& adUnitId);
    static void StopBannerAutoRefresh(const std::string& adUnitId);

    // MRECs are 300x250.
    static void CreateMRec(const std::string& adUnitId, AdViewPosition position);
    static void ShowMRec(const std::string& adUnitId);
    static void HideMRec(const std::string& adUnitId);
    static void DestroyMRec(const std::string& adUnitId);
    static void StartMRecAutoRefresh(const std::string& adUnitId);
    static void StopMRecAutoRefresh(const std::string& adUnitId);

    // Writes the mediation state to the debug log (the real SDK opens a screen).
    static void ShowMediationDebugger();
};

}  // namespace platform::applovin
