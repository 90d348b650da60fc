/*
 * Asks the ad manager for a rewarded ad and counts a grant only in the callback, not at the
 * request.
 */
#include "scenes/qa_reward_probe.h"

#include "ads/ads_manager.h"
#include "engine/core/log.h"

namespace game::scenes {

void RewardProbe::Request() {
    // The callback may run after this probe is gone, so it checks a reference first.
    engine::Ref<RewardProbe> self(this);
    if (engine::Ref<AdsManager> ads = AdsManager::Instance())
        ads->ShowRewardedAds([self] {
            if (self) ++self->granted;
        });
    else engine::Debug::LogWarning("RewardProbe: no AdsManager in the loaded scenes");
}

void RewardProbe::Reflect(engine::TypeBuilder<RewardProbe>& t) {
    t.Base<engine::Behaviour>().Field("granted", &RewardProbe::granted).Operation("Request", &RewardProbe::Request);
}

}  // namespace game::scenes
