/*
 * Flips the two permissions in NativeAdsManager when the component is enabled or disabled, then
 * hides ads of one kind and asks AdsManager for the other. Each manager is looked up at that
 * moment, and a missing one skips only its own step.
 */
#include "ads/native/native_ads_controller.h"

#include "ads/admob/google_ads_manager.h"
#include "ads/ads_manager.h"
#include "ads/levelplay/level_play_ads_manager.h"
#include "ads/max/max_ads_manager.h"
#include "ads/native/native_ads_manager.h"

namespace game {

void NativeAdsController::OnEnable() {
    if (engine::Ref<NativeAdsManager> m = NativeAdsManager::Instance()) {
        // Both flags change before ShowNativeAd is called below, since native requests are skipped
        // while CanShowNative is false.
        m->CanShowBanner = false;
        m->CanShowNative = true;
    }
    if (engine::Ref<GoogleAdsManager> admob = GoogleAdsManager::Instance()) admob->HideBanner();
    if (engine::Ref<LevelPlayAdsManager> levelPlay = LevelPlayAdsManager::Instance()) levelPlay->HideBanner();
    if (engine::Ref<AdsManager> ads = AdsManager::Instance()) ads->ShowNativeAd();
}

void NativeAdsController::OnDisable() {
    if (engine::Ref<NativeAdsManager> m = NativeAdsManager::Instance()) {
        // Banner permission has to be back before ShowBanner, or that request would be skipped.
        m->CanShowBanner = true;
        m->CanShowNative = false;
    }
    if (engine::Ref<AdsManager> ads = AdsManager::Instance()) ads->ShowBanner();
    if (engine::Ref<GoogleAdsManager> admob = GoogleAdsManager::Instance()) admob->HideNativeBanner();
    if (engine::Ref<MaxAdsManager> max = MaxAdsManager::Instance()) max->HideNativeBanner();
}

void NativeAdsController::Reflect(engine::TypeBuilder<NativeAdsController>& t) { t.Base<engine::Behaviour>(); }

}  // namespace game
