#pragma once
// RewardedAd: a loaded full-screen ad of the simulated Google Mobile Ads SDK (see full_screen_ad.h for
// its life and events). An empty or "default" unit fails to load with InvalidRequest, an unfilled
// one with NoFill.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads_sdk/admob/full_screen_ad.h"

namespace platform::admob {

class RewardedAd : public FullScreenAd {
public:
    using LoadCallback = std::function<void(std::shared_ptr<RewardedAd> ad, std::optional<LoadAdError> error)>;

    // CALLBACK runs once on the SDK's event thread: an ad and no error, or no ad and the error.
    static void Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback);

    // ON_REWARD runs on the SDK's event thread when the viewer earns the reward (the settings'
    // reward outcome, or the player waiting out the countdown), before the closed event.
    void Show(std::function<void(Reward)> onReward) { ShowWithReward(std::move(onReward)); }

    explicit RewardedAd(std::string unitId) : FullScreenAd(ads_sdk::SimFormat::Rewarded, std::move(unitId)) {}
};

}  // namespace platform::admob
