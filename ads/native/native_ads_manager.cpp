/*
 * Answers whether banner or native requests may go ahead, from the flags of the one registered
 * manager.
 */
#include "ads/native/native_ads_manager.h"

namespace game {

bool NativeAdsManager::BannerAllowed() {
    engine::Ref<NativeAdsManager> m = instance_;
    return !m || m->CanShowBanner;
}

bool NativeAdsManager::NativeAllowed() {
    engine::Ref<NativeAdsManager> m = instance_;
    return !m || m->CanShowNative;
}

void NativeAdsManager::Awake() {
    // A second instance waking while one is registered is ignored, so its flags don't affect the
    // answers.
    if (!instance_) instance_ = this;
}

void NativeAdsManager::Reflect(engine::TypeBuilder<NativeAdsManager>& t) {
    t.Base<engine::Behaviour>()
        .Field("CanShowBanner", &NativeAdsManager::CanShowBanner)
        .Field("CanShowNative", &NativeAdsManager::CanShowNative);
}

}  // namespace game
