#pragma once
// AdIdsData: one platform entry of the downloaded configuration document. Every member is text;
// a member the entry lacks (or holds as another JSON type) reads as empty.

#include <string>

namespace game {

struct AdIdsData {
    std::string LowBanner;
    std::string BannerID;
    std::string CollapsibleBannerID;
    std::string AppOpenID;
    std::string LowAppOpenID;
    std::string LowInterstitialID;
    std::string InterstitialID;
    std::string RewardedID;
    std::string RewardedInterstitial;
    std::string NativeBanner;
    std::string LowNativeBanner;
    std::string AdmobAppID;
    std::string AppLovinSDKKey;
    std::string AppLovinBannerID;
    std::string AppLovinHighAppOpenID;
    std::string AppLovinLowAppOpenID;
    std::string AppLovinInterstitialID;
    std::string AppLovinRewardedID;
    std::string AppLovinNativeBannerID;
    std::string LevelPlayKey;
    std::string LevelPlayBannerID;
    std::string LevelPlayInterstitialID;
    std::string LevelPlayRewardedID;
    std::string DisableAdsVersion;  // read, not applied: the remote switches do that job
    std::string DisableCPAds;       // the same
};

}  // namespace game
