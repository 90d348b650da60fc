#pragma once
// LevelPlayAdsManager: the game's side of the ironSource LevelPlay network (letter "I" of the
// network orders): interstitials, rewarded videos, and the banner that follows AdMob's in the
// banner chain. LevelPlay has no app-open format. With an empty LevelPlayKey nothing of it is ever
// ready, loaded or shown, and a banner request goes straight on to MAX or the house banner.
//
// Its handlers are attached while the component is enabled and removed when it is destroyed;
// every SDK event reaches it on the main thread, and an exception from a handler is written to
// the error log like any other callback's.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

class AdsConfigAndroid;

class LevelPlayAdsManager : public engine::Behaviour {
public:
    using RewardCallback = std::function<void(bool earned)>;

    // Registered when created if none is live; returned as stored.
    static engine::Ref<LevelPlayAdsManager> Instance();

    bool ShowDebug = false;                 // scene: Logger texts go to the log
    std::shared_ptr<AdsConfigAndroid> ads;  // taken from AdsConfigLoader when first updated
    // Real seconds after an ad opened with no close or failure event before the game is given
    // back as if it had closed.
    float closeTimeoutSeconds = 75.0f;

    LevelPlayAdsManager();
    ~LevelPlayAdsManager() override;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

    void Init();
    void SdkInitializationCompletedEvent();

    bool isInterstitialLoaded() const;
    bool isRewardedLoaded() const;
    void LoadInterstitial();
    void LoadRewarded();
    void ShowInterstitialAd();
    // With a video available: CALLBACK replaces the previous one and hears yes once when the
    // reward is earned, no when the video fails while showing. Without one nothing happens.
    void ShowRewardedAd(RewardCallback callback);

    void ShowBanner();
    void HideBanner();  // destroys the SDK's banner; there is no hidden state

    // After 0.1 s of real time: MAX's banner if its unit is set, else the house banner.
    engine::Routine OnBannerFailed();
    // Paid impressions, reported to analytics (see the .cpp for the events).
    void ImpressionSuccessEvent(const std::string& adUnit, const std::string& adNetwork,
                                const std::string& instanceName, std::optional<double> revenue);

    void AppOpenState(bool status);  // sets GoogleAdsManager::CanShowAppOpen
    void Logger(std::string_view str) const;
    void LoadDebugger();

    static void Reflect(engine::TypeBuilder<LevelPlayAdsManager>& t);

    struct Sdk;

private:
    using Self = LevelPlayAdsManager;
    friend struct LevelPlayHandlers;
    const std::string& Key() const;  // the application key; empty switches LevelPlay off
    static inline engine::Ref<LevelPlayAdsManager> instance_;
    std::unique_ptr<Sdk> sdk_;
};

}  // namespace game
