#pragma once
// IronSource: the simulated ironSource LevelPlay SDK, keyed by the application key given to Init
// (an empty or "default" key fails every load with InitFailed). One interstitial and one
// rewarded video are loaded at a time; a show consumes it. One banner at a time: LoadBanner
// replaces the one before. Results arrive through the events of iron_source_events.h.

#include <string>

#include "platform/ads_sdk/levelplay/iron_source_events.h"
#include "platform/ads_sdk/levelplay/iron_source_types.h"

namespace platform::levelplay {

class IronSource {
public:
    static void SetMetaData(const std::string& key, const std::string& value);
    static std::string MetaData(const std::string& key);  // "" when never set
    // Writes the integration check to the debug log.
    static void ValidateIntegration();
    // Raises onSdkInitializationCompletedEvent after the network's start-up latency.
    static void Init(const std::string& appKey);
    static bool IsInitialized();
    // The real SDK pauses the game while an ad is up; the simulation always pauses its sound.
    static void SetPauseGame(bool pause);
    static bool PauseGame();

    static void LoadInterstitial();
    static bool IsInterstitialReady();
    static void ShowInterstitial();

    static void LoadRewardedVideo();
    static bool IsRewardedVideoAvailable();
    static void ShowRewardedVideo();

    static void LoadBanner(const IronSourceBannerSize& size, IronSourceBannerPosition position);
    static void DestroyBanner();
    static void HideBanner();
    static void DisplayBanner();

    // Writes the test-suite state to the debug log (the real SDK opens a screen).
    static void LaunchTestSuite();
};

}  // namespace platform::levelplay
