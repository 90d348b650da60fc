#pragma once
// The AdMob SDK objects GoogleAdsManager owns, shared by its full-screen and banner halves.

#include <chrono>
#include <memory>

#include "ads/adapter_support/full_screen_watch.h"
#include "ads/adapter_support/reward_gate.h"
#include "ads/admob/google_ads_manager.h"
#include "platform/ads_sdk/admob/app_open_ad.h"
#include "platform/ads_sdk/admob/banner_view.h"
#include "platform/ads_sdk/admob/interstitial_ad.h"
#include "platform/ads_sdk/admob/rewarded_ad.h"
#include "platform/ads_sdk/admob/rewarded_interstitial_ad.h"
#include "platform/ads_sdk/core/sdk_event.h"

namespace game {

struct GoogleAdsManager::Sdk {
    std::shared_ptr<platform::admob::BannerView> bannerView, bannercollapsible, nativeBanner;
    std::shared_ptr<platform::admob::InterstitialAd> interstitialAd;
    std::shared_ptr<platform::admob::RewardedAd> rewardedAd;
    std::shared_ptr<platform::admob::RewardedInterstitialAd> rewardedInterstitialAd;
    std::shared_ptr<platform::admob::AppOpenAd> appOpenAd;
    std::chrono::system_clock::time_point appOpenExpireTime{};

    RewardGate reward;      // the rewarded or rewarded-interstitial ad being shown
    FullScreenWatch watch;  // this network's full-screen ad on screen
    platform::ads_sdk::HandlerId appStateHandler = 0;
    bool foregroundPending = false;  // an app-state notification waits for the next Update
};

}  // namespace game
