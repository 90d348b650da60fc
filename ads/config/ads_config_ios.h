#pragma once
// AdsConfigIOS: the iOS record, filled from its own assignment file and otherwise unused by the
// running desktop game. Same units as the Android record, without the low-memory app-open and
// interstitial units and the signing fields; its BundleCode is text and it adds the store APPID.

#include <string>

#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

class AdsConfigIOS : public engine::Object {
public:
    std::string LowBanner = "default";
    std::string BannerID = "default";
    std::string CollapsibleBannerID = "default";
    std::string AppOpenID = "default";
    std::string InterstitialID = "default";
    std::string RewardedID = "default";
    std::string RewardedInterstitial = "default";
    std::string NativeBanner = "default";
    std::string LowNativeBanner = "default";
    std::string AdmobAppID = "default";
    std::string AppLovinSDKKey = "default";
    std::string AppLovinBannerID = "default";
    std::string AppLovinHighAppOpenID = "default";
    std::string AppLovinLowAppOpenID = "default";
    std::string AppLovinInterstitialID = "default";
    std::string AppLovinRewardedID = "default";
    std::string AppLovinNativeBannerID = "default";
    std::string LevelPlayKey = "default";
    std::string LevelPlayBannerID = "default";
    std::string LevelPlayInterstitialID = "default";
    std::string LevelPlayRewardedID = "default";
    std::string AppName = "default";
    std::string PackageName = "default";
    std::string Version = "default";
    std::string BundleCode = "0";
    std::string APPID = "default";
    std::string JsonLink;

    static void Reflect(engine::TypeBuilder<AdsConfigIOS>& t);
};

}  // namespace game
