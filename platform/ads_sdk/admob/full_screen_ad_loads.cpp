// The Load of each full-screen ad class: the same load, handing back the ad as its own class.
#include "platform/ads_sdk/admob/app_open_ad.h"
#include "platform/ads_sdk/admob/interstitial_ad.h"
#include "platform/ads_sdk/admob/rewarded_ad.h"
#include "platform/ads_sdk/admob/rewarded_interstitial_ad.h"

namespace platform::admob {
namespace {

// Wraps a class's own callback so it fits the base class's load result. The pointer cast is
// unchecked, so Ad must be the very class that was handed to StartLoad; each Load below names the
// same class twice for this reason. A null ad, as in a failed load, stays null through the cast.
template <class Ad>
auto AsOwnClass(typename Ad::LoadCallback callback) {
    return [callback = std::move(callback)](std::shared_ptr<FullScreenAd> ad, std::optional<LoadAdError> error) {
        // An empty callback is allowed; the load result is then dropped.
        if (callback) callback(std::static_pointer_cast<Ad>(std::move(ad)), std::move(error));
    };
}

}  // namespace

void InterstitialAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
    StartLoad(std::make_shared<InterstitialAd>(adUnitId), request, AsOwnClass<InterstitialAd>(std::move(callback)));
}

void RewardedAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
    StartLoad(std::make_shared<RewardedAd>(adUnitId), request, AsOwnClass<RewardedAd>(std::move(callback)));
}

// The two class names in this call must stay in step, or the cast would hand back an object of the
// wrong type.
void RewardedInterstitialAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
    StartLoad(std::make_shared<RewardedInterstitialAd>(adUnitId), request,
              AsOwnClass<RewardedInterstitialAd>(std::move(callback)));
}

void AppOpenAd::Load(const std::string& adUnitId, const AdRequest& request, LoadCallback callback) {
    StartLoad(std::make_shared<AppOpenAd>(adUnitId), request, AsOwnClass<AppOpenAd>(std::move(callback)));
}

}  // namespace platform::admob
