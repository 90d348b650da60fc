#pragma once
// RewardProbe: a QA component that asks the ad service for a rewarded ad the way the shop does,
// with a callback that counts the rewards it was granted, so scenarios can check that a reward
// runs only when it was earned.

#include "engine/core/behaviour.h"

namespace game::scenes {

class RewardProbe : public engine::Behaviour {
public:
    int granted = 0;

    void Request();
    static void Reflect(engine::TypeBuilder<RewardProbe>& t);
};

}  // namespace game::scenes
