/*
 * Moves its object part of the way to the target each frame by linear interpolation.
 */
#include "game/flow/tutorial/camera_postions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/time.h"

namespace game {

void CameraPostions::Update() {
    engine::Transform* goal = target.Get();
    if (!goal) return;
    // At speed 2 and a 0.1 second frame k is 0.2, so 10 units left become 8, then 6.4.
    float k = moveSpeed * engine::Time::deltaTime;
    // A NaN would pass through the clamp and stay in the position for good.
    if (!std::isfinite(k)) return;
    k = std::clamp(k, 0.0f, 1.0f);
    const engine::Vector3 from = transform().position();
    const engine::Vector3 to = goal->position();
    transform().set_position(
        {from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, from.z + (to.z - from.z) * k});
}

void CameraPostions::Reflect(engine::TypeBuilder<CameraPostions>& t) {
    t.Base<engine::Behaviour>()
        .Field("target", &CameraPostions::target)
        .Field("moveSpeed", &CameraPostions::moveSpeed)
        .Operation("SetTarget", &CameraPostions::SetTarget);
}

}  // namespace game
