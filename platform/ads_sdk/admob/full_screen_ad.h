#pragma once
// FullScreenAd: what the SDK's interstitial, rewarded, rewarded-interstitial and app-open ads
// share. An ad object comes from its class's Load, is shown at most once and is then spent, as
// with the real SDK. Its events are raised on the SDK's event thread, in this order for a show:
//   OnAdFullScreenContentOpened, OnAdImpressionRecorded, OnAdPaid, (the reward handler,
//   rewarded formats only, when earned), OnAdFullScreenContentClosed
// or, when the show fails, OnAdFullScreenContentFailed alone. Nothing is raised for an ad that
// was destroyed.

#include <functional>
#include <mutex>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads_sdk/admob/ad_types.h"
#include "platform/ads_sdk/core/sdk_event.h"
#include "platform/ads_sdk/core/sim_network.h"

namespace platform::admob {

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    ads_sdk::SdkEvent<> OnAdFullScreenContentOpened;
    ads_sdk::SdkEvent<> OnAdFullScreenContentClosed;
    ads_sdk::SdkEvent<> OnAdImpressionRecorded;
    ads_sdk::SdkEvent<> OnAdClicked;
    ads_sdk::SdkEvent<AdError> OnAdFullScreenContentFailed;
    ads_sdk::SdkEvent<AdValue> OnAdPaid;

    // Loaded, not shown yet and not destroyed.
    bool CanShowAd() const;
    void Destroy();
    const std::string& GetAdUnitID() const { return unitId_; }

protected:
    FullScreenAd(ads_sdk::SimFormat format, std::string unitId) : format_(format), unitId_(std::move(unitId)) {}
    // Shows the ad; ON_REWARD (may be empty) gets the reward when the viewer earns it.
    void ShowWithReward(std::function<void(Reward)> onReward);
    // Starts loading an ad of FORMAT; CALLBACK gets the loaded ad or the error on the event thread.
    static void StartLoad(std::shared_ptr<FullScreenAd> ad, const AdRequest& request,
                          std::function<void(std::shared_ptr<FullScreenAd>, std::optional<LoadAdError>)> callback);

private:
    enum class Stage { Loading, Loaded, Shown, Destroyed };
    Stage stage() const;
    void set_stage(Stage stage);

    const ads_sdk::SimFormat format_;
    const std::string unitId_;
    mutable std::mutex mutex_;
    Stage stage_ = Stage::Loading;
};

}  // namespace platform::admob
