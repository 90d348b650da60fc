#pragma once
// AIHeadtrack: turns an AI character's head towards what it looks at — `target` when set, else the
// AI controller's current target — during the animator's IK pass (the base layer needs its IK
// pass on, as the AI animator controller has). The weight eases in and out at blendSpeed per
// second, and the head looks only at targets within maxAngle degrees of the body's forward (and
// turns no further than the neck goes, 90 degrees from the pose).
//
// When the target goes (destroyed, cleared, the controller's target lost) the head eases back to
// rest from where it last looked instead of snapping there. currentWeight stays within [0, 1]; a
// blendSpeed that is not a positive number eases at the default rate.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/reflection.h"
#include "engine/math/vector3.h"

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
    static constexpr float kDefaultBlendSpeed = 3.0f;

    float blendSpeed = kDefaultBlendSpeed;
    float lookHeight = 1.6f;  // metres above the target's origin
    float currentWeight = 0;

    // The transform it looks at now: target, else the controller's target; null when none.
    engine::Transform* LookTarget() const;

    void Update() override;
    void OnAnimatorIK(int layerIndex) override;

    static void Reflect(engine::TypeBuilder<AIHeadtrack>& t);

private:
    engine::Vector3 lastLookPoint_;  // where the head last looked, to ease back from
    bool hasLookPoint_ = false;
};

}  // namespace platform::character
