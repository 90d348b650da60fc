#pragma once
// AdsManager: the ad service as the rest of the game reaches it, and the orchestrator behind it.
// For every request it decides which of the three networks serves it (AdMob "A", LevelPlay "I",
// MAX "M") or whether a house promotion stands in: full-screen formats walk the remote network
// order of their format (the first network with an ad ready wins), banners and native ads follow
// a fixed failure chain through the adapters ending in the house slots. It also runs the ad
// layer's start-up sequence, preloads every network after each ad closes, scales the networks to
// the device's memory, refreshes the banner on a timer and persists the two removal flags. One
// manager serves the whole run: it sits in the boot scene and keeps its object across scenes.
//
// Guards, checked before anything is asked of a network:
//   ShowAds          — nothing when Disable is set, or when "RemoveAds" and "RemoveCP" are both set.
//   ShowRewardedAds  — nothing at all (no message, no callback) when Disable is set or
//                      isRewardedON is off; the removal flags never block it.
//   ShowBanner, ShowCollapsibleBanner — nothing when Disable, isBannerON off, or both flags set.
//   ShowNativeAd     — the same with isNativeBannerON.
//   ShowAppOpenAd    — nothing when Disable or isAppOpenON is off.
// Every guarded show operation catches whatever escapes and writes it to the error log.
//
// Remote switches: the defaults stand until the remote configuration answers; a failed fetch
// puts them back after 0.5 s of real time, blank orders are replaced by the defaults.

#include <string>
#include <string_view>

#include "ads/ad_enums.h"
#include "ads/reward_callback.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "services/store_links.h"

namespace platform::firebase {
class RemoteConfigTask;
}

namespace game {

class GoogleAdsManager;
class MaxAdsManager;
class LevelPlayAdsManager;

class AdsManager : public engine::Behaviour {
public:
    // The registered manager; when empty or destroyed, the first one in the loaded scenes (which
    // may be none) is registered and returned.
    static engine::Ref<AdsManager> Instance();

    // Scene settings.
    BannerType Banner = BannerType::None;
    BannerPosition bannerPosition = BannerPosition::Top;
    bool showCollapsibleBanner = false;  // carried; no decision reads it
    BannerType collapsibleBanner = BannerType::None;
    int collapsibleBannerPosition = 0;  // AdMob's position code
    bool refreshBannerTimer = false;
    float bannerRefreshTime = 45;
    float timeLeft = 0;
    engine::Coroutine refreshRoutine;
    NativeBannerPosition nativeAdsPositions = NativeBannerPosition::BottomLeft;
    BannerBehavior BannerBehaviourOnHide = BannerBehavior::DestroyBanner;
    NativeBehavior NativeBehaviourOnHide = NativeBehavior::DestroyNative;
    Ram Memory = Ram::RAM_1024;
    // Configuration: the store host RateUs and MoreGames open; the package named there is the
    // ad configuration's PackageName once the loader has one.
    StoreLinks links;
    engine::Coroutine co;  // the running preloading pass

    // The adapters, cached at start-up (found on the manager's object or in the loaded scenes).
    engine::Ref<GoogleAdsManager> googleAdsManager;
    engine::Ref<MaxAdsManager> maxAdsManager;
    engine::Ref<LevelPlayAdsManager> levelPlayAdsManager;

    int deviceMem = 0;        // MB
    int deviceMemNeeded = 0;  // MB, the tier's threshold

    // Master switches, computed by CheckAds.
    bool Disable = false;
    bool DisableCPAds = false;

    // Remote values.
    std::string interstitial_value = "AIM";
    std::string rewarded_value = "AIM";
    std::string appOpen_value = "AM";
    std::string game_version = "0.0.0";
    bool isBannerON = true;
    bool isNativeBannerON = true;
    bool isAppOpenON = true;
    bool isRewardedON = true;
    bool isIntertitialRewardedON = true;  // carried; no decision reads it
    bool CP_Ads = true;

    void Awake() override;
    void Start() override;

    // The service.
    void Init();
    void ShowAds();
    void ShowRewardedAds(RewardAction rewardedAction);
    void ShowRewardedAds();
    void ShowBanner();
    void ShowCollapsibleBanner();
    void ShowNativeAd();
    void ShowAppOpenAd();
    void RemoveAds();
    void RemoveCrossPromo();
    bool AdsRemoved() const;
    bool CrossPromoRemoved() const;
    void RateUs();
    void MoreGames();
    void OpenPrivacyPolicy();

    // Memory tier.
    void GetRam();
    bool HaveMemory() const { return deviceMem >= deviceMemNeeded; }

    // Preloading: LoadAd cancels a pass still waiting, starts LoadingAds anew and sets the time
    // scale back to 1 (a game paused for an ad resumes its clock when the ad closes).
    void LoadInterstitialAds();
    void LoadRewardedAds();
    void LoadAd();
    engine::Routine LoadingAds();
    void ClearMemory();

    // The unguarded decisions and the network-order walks behind the show operations.
    void BannerAds();
    void BannerCollapsibleAds();
    void NativeBannerAds();
    void InterstitialAds();
    void RewardedAds(RewardAction rewardedAction);
    void AppOpenAds();
    void ShowAds_RemoteConfig();
    void Rewarded_RemoteConfig(RewardAction rewardedAction);
    void AppOpen_RemoteConfig();
    void ShowAdmobAd();
    void ShowIronsourceAd();
    void ShowMaxAd();
    void R_ShowAdmobAd(RewardAction rewardedAction);
    void R_ShowIronsourceAd(RewardAction rewardedAction);
    void R_ShowMaxAd(RewardAction rewardedAction);
    void ShowAppOpenAd_Admob();
    void ShowAppOpenAd_AppLovin();
    void WatchCompleteAdPopUp();

    // Banner refresh.
    engine::Routine RefreshBanner();
    void BannerRefresh();

    bool IsAdBannedCountry(std::string_view country) const;

    // Remote switches.
    void SetDefaultRemoteConfigValues();
    void CheckRemoteConfigValues();
    void FetchComplete(const platform::firebase::RemoteConfigTask& fetchTask);
    engine::Routine SetDefualtVlaue();
    engine::Routine CheckNullValue();
    void CheckAds();

    // How many times the networks were started this run (Init may run twice).
    int initCount() const { return initCount_; }

    // The one-button message the ad layer shows (the pop-up view, or a native dialog without one).
    static void TellPlayer(const char* title, const char* text);

    static void Reflect(engine::TypeBuilder<AdsManager>& t);

private:
    engine::Routine StartUp();
    engine::Routine ShowBannerAfterRemoval();
    void TearDownAfterRemoval();
    StoreLinks OwnStorePage() const;
    void CacheAdapters();
    GoogleAdsManager* Admob();
    MaxAdsManager* Max();
    LevelPlayAdsManager* LevelPlay();
    void SetCanShowAppOpen(bool value);
    void ApplyDefaults();
    void ApplyRemoteValues();
    template <class F>
    void Guarded(const char* operation, F&& body);

    static inline engine::Ref<AdsManager> instance_;
    int initCount_ = 0;
};

}  // namespace game
