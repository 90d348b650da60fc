#pragma once
// AdsSdkProbe: a QA component that loads and shows a rewarded ad straight from one of the
// simulated networks, bringing each network's callbacks to the main thread as the adapters must,
// and counts what came back, so scenarios can exercise the networks and the ad commands before
// (and beside) the orchestration. Scene "QA_AdsSdk".

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "platform/ads_sdk/core/sdk_event.h"

namespace platform::admob {
class RewardedAd;
}

namespace game::scenes {

class AdsSdkProbe : public engine::Behaviour {
public:
    int loaded = 0;    // loads that filled
    int failures = 0;  // loads and shows that failed
    int rewards = 0;   // rewards earned
    int closes = 0;    // full-screen ads closed

    // NETWORK: "admob", "max" or "levelplay".
    void LoadRewarded(const std::string& network);
    void ShowRewarded(const std::string& network);

    void Awake() override;
    void OnDestroy() override;
    static void Reflect(engine::TypeBuilder<AdsSdkProbe>& t);

private:
    // Runs CHANGE on the probe SELF on the main thread, if it still lives then. Called on the
    // networks' threads: SELF is made on the main thread and only copied here.
    static void OnMain(const engine::Ref<AdsSdkProbe>& self, void (*change)(AdsSdkProbe&));

    std::shared_ptr<platform::admob::RewardedAd> admobAd_;
    std::vector<platform::ads_sdk::HandlerId> maxHandlers_, levelPlayHandlers_;
};

}  // namespace game::scenes
