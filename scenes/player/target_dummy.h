#pragma once
// Target dummies for practice: a padded post with the characters' health layer, that flinches
// when hit and topples when its health runs out, then stands up again after a while so the yard
// never runs out of targets. BuildTargetDummy puts one in the scene.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace game {
class krHealthController;
}

namespace game::scenes {

class TargetDummy : public engine::Behaviour {
public:
    float standUpDelay = 6;  // seconds lying down; 0 stays down for good
    int hitsTaken = 0;
    bool isDown = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Reflect(engine::TypeBuilder<TargetDummy>& t);

private:
    void OnHit();
    void OnDown();

    krHealthController* health_ = nullptr;
    engine::SubscriptionId hitSubscription_ = 0;
    engine::SubscriptionId deadSubscription_ = 0;
    engine::Quaternion standing_;
    float flinch_ = 0;    // seconds of the hit wobble left
    float downTime_ = 0;  // seconds since it fell
};

engine::GameObject* BuildTargetDummy(const std::string& name, const engine::Vector3& position, float yawDegrees);

}  // namespace game::scenes
