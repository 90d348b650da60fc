#pragma once
// AdsManager: the ad service as the rest of the game reaches it — interstitials at transitions,
// rewarded ads with a reward callback, banners, native and app-open ads, removing ads by purchase,
// and the store and policy links. One manager serves the whole run: it sits in the boot scene and
// keeps its object across scene changes once it starts.
//
// Guards, checked before anything is asked of a network:
//   ShowAds          — nothing when Disable is set, or when "RemoveAds" and "RemoveCP" are both set.
//   ShowRewardedAds  — nothing at all (no message, no callback) when Disable is set or
//                      isRewardedON is off; the removal flags never block it.
//   banners, native  — nothing when Disable is set, "RemoveAds" is set, or its switch is off.
//   ShowAppOpenAd    — nothing when Disable is set, "RemoveAds" is set, isAppOpenON is off, or
//                      the service was never started.
// Every show operation catches whatever escapes from a network and writes it to the error log;
// nothing reaches the caller. With no network ready: ShowAds writes "No ads available." and
// ShowRewardedAds tells the player "Uh-Oh" / "Sorry, no ad is available at the moment." and never
// runs the callback.

#include <memory>
#include <string>
#include <vector>

#include "ads/ad_network.h"
#include "ads/reward_callback.h"
#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "services/store_links.h"

namespace game {

class AdsManager : public engine::Behaviour {
public:
    // The registered manager; when empty or destroyed, the first one in the loaded scenes (which
    // may be none) is registered and returned.
    static engine::Ref<AdsManager> Instance();

    // Remote switches.
    bool Disable = false;
    bool isRewardedON = true;
    bool isBannerON = true;
    bool isNativeBannerON = true;
    bool isAppOpenON = true;

    StoreLinks links;  // configuration: the store page RateUs and MoreGames open

    void Awake() override;
    void Start() override;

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

    // The networks in the order they are asked; empty until networks are added.
    void AddNetwork(std::unique_ptr<AdNetwork> network) { networks_.push_back(std::move(network)); }
    std::size_t networkCount() const { return networks_.size(); }
    int initCount() const { return initCount_; }

    static void Reflect(engine::TypeBuilder<AdsManager>& t);

private:
    AdNetwork* FirstReady(AdFormat format) const;
    void ShowSimple(AdFormat format, const char* what);
    static void TellPlayer(const char* title, const char* text);
    template <class F>
    void Guarded(const char* operation, F&& body);

    static inline engine::Ref<AdsManager> instance_;
    std::vector<std::unique_ptr<AdNetwork>> networks_;
    int initCount_ = 0;
};

}  // namespace game
