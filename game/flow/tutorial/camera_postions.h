#pragma once
// CameraPostions: glides its object towards `target` every frame, covering the fraction
// moveSpeed x frame time (clamped to 0..1) of the distance left on each axis: an exponential
// ease-in that depends on the frame rate, as the game always had it. Nothing moves without a
// target or at time scale 0.

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"

namespace game {

class CameraPostions : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> target;
    float moveSpeed = 2.0f;

    void SetTarget(engine::Transform* targetPos) { target = targetPos; }

    void Update() override;
    static void Reflect(engine::TypeBuilder<CameraPostions>& t);
};

}  // namespace game
