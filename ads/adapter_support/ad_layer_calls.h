#pragma once
// What the adapters ask of the rest of the ad layer, in one place, each with the safe answer for
// a scene that lacks the component asked: without an AdsManager the device counts as having the
// memory, a close still gives the game back, and banner requests go nowhere; without a
// NativeAdsManager banners and native ads are allowed.

#include <string_view>

#include "ads/ad_enums.h"

namespace game {

bool HaveMemory();
// AdsManager::LoadAd (preload again, time running); without a manager only the game is given back.
void ReloadAds();
void RequestBannerAgain();  // AdsManager::ShowBanner
void RequestAppOpen();      // AdsManager::ShowAppOpenAd
BannerType CurrentBannerType();
BannerPosition CurrentBannerPosition();
BannerType CurrentCollapsibleType();
int CurrentCollapsiblePosition();
NativeBannerPosition CurrentNativePosition();
bool ReshowsHiddenBanner();  // BannerBehaviourOnHide is HideBanner
bool ReshowsHiddenNative();  // NativeBehaviourOnHide is HideNative
bool BannerAllowed();
bool NativeAllowed();
// The house banner slot for TYPE after every network failed: BannerInHouse for SmallBanner,
// LargeBannerInHouse for LargeBanner, none for None.
void ShowHouseBanner(BannerType type);
void HideHouseBanners();

// An ad outcome as LabAnalytics logs it (cleaned name, no parameters).
void LogAdEvent(std::string_view name);

// The phone test of the ad sizes: a diagonal of at most 6.5 inches, or a long side more than
// twice (in whole numbers) the short one.
bool IsPhoneScreen();

}  // namespace game
