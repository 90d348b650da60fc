#pragma once
// BannerView: a banner or medium-rectangle view of the simulated Google Mobile Ads SDK, drawn
// over the game at its position once loaded. Created with Create, loaded with LoadAd; Show and
// Hide toggle it, Destroy removes it for good (further calls do nothing). A request whose
// extras hold "collapsible" draws a collapsible banner. Events arrive on the SDK's event thread:
// OnBannerAdLoaded then OnAdImpressionRecorded and OnAdPaid, or OnBannerAdLoadFailed.

#include <memory>
#include <mutex>
#include <string>

#include "platform/ads_sdk/admob/ad_types.h"
#include "platform/ads_sdk/core/ad_simulation.h"
#include "platform/ads_sdk/core/sdk_event.h"

namespace platform::admob {

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    static std::shared_ptr<BannerView> Create(std::string adUnitId, AdSize size, AdPosition position);
    ~BannerView();
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    ads_sdk::SdkEvent<> OnBannerAdLoaded;
    ads_sdk::SdkEvent<LoadAdError> OnBannerAdLoadFailed;
    ads_sdk::SdkEvent<> OnAdFullScreenContentOpened;
    ads_sdk::SdkEvent<> OnAdFullScreenContentClosed;
    ads_sdk::SdkEvent<> OnAdClicked;
    ads_sdk::SdkEvent<> OnAdImpressionRecorded;
    ads_sdk::SdkEvent<AdValue> OnAdPaid;

    void LoadAd(const AdRequest& request);
    void Show();
    void Hide();
    void Destroy();

    const std::string& GetAdUnitID() const { return unitId_; }
    AdSize GetSize() const { return size_; }
    AdPosition GetPosition() const { return position_; }
    bool IsCollapsible() const;
    bool IsDestroyed() const;
    // The view's id in the simulation's screen (0 once destroyed).
    ads_sdk::ViewId viewId() const;

    struct Key;  // only Create makes views
    BannerView(const Key&, std::string adUnitId, AdSize size, AdPosition position);

private:
    const std::string unitId_;
    const AdSize size_;
    const AdPosition position_;
    mutable std::mutex mutex_;
    ads_sdk::ViewId view_ = 0;
    bool destroyed_ = false;
    bool collapsible_ = false;
    std::uint64_t loadSerial_ = 0;  // a reload cancels the completion of the load before it
};

}  // namespace platform::admob
