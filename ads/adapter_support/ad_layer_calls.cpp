/*
 * Answers the adapters' questions about the scene's ad settings and carries their requests back to
 * the ads manager, the house ads and the event log. Nothing is cached: each question looks the
 * manager up again, so a changed setting counts from the next call. Where the manager is absent, a
 * getter returns a fixed fallback. LogAdEvent and IsPhoneScreen do not use the manager at all.
 */
#include "ads/adapter_support/ad_layer_calls.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/ads_manager.h"
#include "ads/adapter_support/full_screen_watch.h"
#include "ads/inhouse/in_house_ads_controller.h"
#include "ads/native/native_ads_manager.h"
#include "engine/core/application.h"
#include "engine/core/log.h"
#include "platform/analytics/analytics.h"
#include "services/lab_analytics.h"

namespace game {
namespace {
AdsManager* Manager() { return AdsManager::Instance().Get(); }
}  // namespace

bool HaveMemory() {
    AdsManager* m = Manager();
    return !m || m->HaveMemory();
}

void ReloadAds() {
    if (AdsManager* m = Manager()) m->LoadAd();
    else GiveGameBack();
}

void RequestBannerAgain() {
    if (AdsManager* m = Manager()) m->ShowBanner();
}

void RequestAppOpen() {
    if (AdsManager* m = Manager()) m->ShowAppOpenAd();
}

BannerType CurrentBannerType() {
    AdsManager* m = Manager();
    return m ? m->Banner : BannerType::None;
}

BannerPosition CurrentBannerPosition() {
    AdsManager* m = Manager();
    return m ? m->bannerPosition : BannerPosition::Top;
}

BannerType CurrentCollapsibleType() {
    AdsManager* m = Manager();
    return m ? m->collapsibleBanner : BannerType::None;
}

int CurrentCollapsiblePosition() {
    AdsManager* m = Manager();
    return m ? m->collapsibleBannerPosition : 0;
}

NativeBannerPosition CurrentNativePosition() {
    AdsManager* m = Manager();
    return m ? m->nativeAdsPositions : NativeBannerPosition::BottomLeft;
}

bool ReshowsHiddenBanner() {
    AdsManager* m = Manager();
    return m && m->BannerBehaviourOnHide == BannerBehavior::HideBanner;
}

bool ReshowsHiddenNative() {
    AdsManager* m = Manager();
    return m && m->NativeBehaviourOnHide == NativeBehavior::HideNative;
}

bool BannerAllowed() { return NativeAdsManager::BannerAllowed(); }
bool NativeAllowed() { return NativeAdsManager::NativeAllowed(); }

void ShowHouseBanner(BannerType type) {
    if (type == BannerType::SmallBanner) ShowInHouse(InHouseSlot::BannerInHouse);
    else if (type == BannerType::LargeBanner) ShowInHouse(InHouseSlot::LargeBannerInHouse);
}

// Both slots are hidden without asking the current type, so the right one goes even when the
// banner setting has changed since it was shown.
void HideHouseBanners() {
    HideInHouse(InHouseSlot::BannerInHouse);
    HideInHouse(InHouseSlot::LargeBannerInHouse);
}

void LogAdEvent(std::string_view name) {
    if (engine::Ref<LabAnalytics> analytics = LabAnalytics::Instance()) analytics->LogEvent(std::string(name));
    else {
        // No analytics component in this scene: the event still goes out as it would have.
        const std::string cleaned = LabAnalytics::Filter(name);
        platform::firebase::Analytics::LogEvent(cleaned);
        engine::Debug::Log(cleaned);
    }
}

bool IsPhoneScreen() {
    // A platform that reports no pixel density gives 0 here; 96 keeps the divisions below finite.
    const float dpi = engine::Screen::dpi > 0 ? engine::Screen::dpi : 96.0f;
    const double w = engine::Screen::width / dpi, h = engine::Screen::height / dpi;
    const int longSide = std::max(engine::Screen::width, engine::Screen::height);
    // At least 1, so a screen size of 0 cannot divide by zero.
    const int shortSide = std::max(1, std::min(engine::Screen::width, engine::Screen::height));
    // The ratio is an integer division, so it passes from 2 up: 2400 by 1080 gives 2 and counts as
    // a phone at any density. 2048 by 1536 gives 1, and at 264 dpi its diagonal is about 9.7
    // inches, so it does not.
    return std::sqrt(w * w + h * h) <= 6.5 || longSide / shortSide > 1;
}

}  // namespace game
