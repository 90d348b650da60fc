#pragma once
// AdsConfigAndroid: every ad unit, network key and store identity the running game uses. A data
// asset shared by the loader, the orchestrator and the network adapters; adapters read it when
// they load or show, so a late change takes effect at the next load. An empty unit switches that
// unit off. The signing fields are build settings: never read while the game runs, never logged.

#include <string>

#include "engine/core/object.h"
#include "engine/core/reflection.h"

namespace game {

class AdsConfigAndroid : public engine::Object {
public:
    std::string LowBanner = "default";
    std::string BannerID = "default";
    std::string CollapsibleBannerID = "default";
    std::string AppOpenID = "default";
    std::string LowAppOpenID = "default";
    std::string LowInterstitialID = "default";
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
    std::string LevelPlayKey = "default";  // empty switches LevelPlay off
    std::string LevelPlayBannerID = "default";
    std::string LevelPlayInterstitialID = "default";
    std::string LevelPlayRewardedID = "default";
    std::string AppName = "default";
    std::string Version = "default";
    std::string PackageName = "default";  // the store page RateUs and MoreGames open
    int BundleCode = 1;
    std::string KeystoreName;
    std::string KeystorePassword;
    std::string JsonLink;  // address of the downloadable configuration document; empty: none

    static void Reflect(engine::TypeBuilder<AdsConfigAndroid>& t);
};

}  // namespace game
