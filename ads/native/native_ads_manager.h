#pragma once
// NativeAdsManager: the two permissions that keep the banner and the native box off each other.
// While a native-ad panel is open CanShowBanner is false, and every network banner request and
// every house banner fallback is skipped; while none is, CanShowNative is false and native
// requests are skipped the same way.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"

namespace game {

class NativeAdsManager : public engine::Behaviour {
public:
    // The registered manager as stored (possibly empty); no search.
    static engine::Ref<NativeAdsManager> Instance() { return instance_; }
    // Whether banners, respectively native ads, may be requested; true without a manager.
    static bool BannerAllowed();
    static bool NativeAllowed();

    bool CanShowBanner = true;
    bool CanShowNative = true;

    void Awake() override;

    static void Reflect(engine::TypeBuilder<NativeAdsManager>& t);

private:
    static inline engine::Ref<NativeAdsManager> instance_;
};

}  // namespace game
