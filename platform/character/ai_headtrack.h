#pragma once
// AIHeadtrack: turns an AI character's head towards what it looks at — `target` when set, else the
// AI controller's current target — during the animator's IK pass (the base layer needs its IK
// pass on, as the AI animator controller has). The weight eases in and out at blendSpeed per
// second, and the head looks only at targets within maxAngle degrees of the body's forward.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"

namespace engine {
class Transform;
}

namespace platform::character {

class AIHeadtrack : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    float headWeight = 1.0f;
    float bodyWeight = 0.1f;
    float maxAngle = 80.0f;
    float blendSpeed = 3.0f;
    float lookHeight = 1.6f;  // metres above the target's origin
    float currentWeight = 0;

    // The transform it looks at now: target, else the controller's target; null when none.
    engine::Transform* LookTarget() const;

    void Update() override;
    void OnAnimatorIK(int layerIndex) override;

    static void Reflect(engine::TypeBuilder<AIHeadtrack>& t);
};

}  // namespace platform::character
