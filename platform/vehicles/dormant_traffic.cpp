/*
 * Answers three questions for cars driven without physics: whether one may sleep, which vehicle is
 * ahead of it, and how its speed changes this step. The functions keep no state of their own; the
 * caller passes in the pose, the speed and whether the car is dormant already.
 */
#include "platform/vehicles/dormant_traffic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/component_registry.h"
#include "engine/core/transform.h"
#include "engine/geometry/bounds.h"
#include "platform/vehicles/camera_sight.h"
#include "platform/vehicles/vehicle_controller.h"

namespace platform::vehicles::dormancy {

namespace {
float FlatDistanceSquared(const engine::Vector3& a, const engine::Vector3& b) {
    const float x = a.x - b.x, z = a.z - b.z;
    return x * x + z * z;
}
}  // namespace

bool MayDoze(const engine::Vector3& position, std::span<const engine::Vector3> meeters, bool dormant) {
    // An awake car gets the larger radius: at 65 m from a meeter it stays awake, while a dormant
    // one sleeps on if no camera sees it.
    const float reach = dormant ? kWakeDistance : kSleepDistance;
    for (const engine::Vector3& m : meeters)
        if (FlatDistanceSquared(position, m) < reach * reach) return false;
    const engine::Vector3 centre = position + engine::Vector3{0, kSightBoxHeight * 0.5f, 0};
    return !SeenByAnyCamera(engine::Bounds(centre, {kSightBoxWidth, kSightBoxHeight, kSightBoxWidth}));
}

bool VehicleAhead(const VehicleController& self, const engine::Vector3& position, const engine::Vector3& forward,
                  float frontOffset, float range, float& gap, float& speedAlong) {
    bool found = false;
    for (const VehicleController* other : engine::ComponentRegistry<VehicleController>::All()) {
        if (other == &self || !other->isActiveAndEnabled()) continue;
        const engine::Vector3 at = other->transform().position();
        const engine::Vector3 offset{at.x - position.x, 0.0f, at.z - position.z};
        // This is a distance in metres only if forward is flat and of unit length.
        const float along = engine::Vector3::Dot(offset, forward);
        if (along <= 0 || along - frontOffset - kHalfCarLength > range) continue;
        const engine::Vector3 across = offset - forward * along;
        if (across.sqrMagnitude() > kAheadHalfWidth * kAheadHalfWidth) continue;
        const float g = std::max(along - frontOffset - kHalfCarLength, 0.0f);
        // Only a strictly smaller gap replaces an earlier find. When nothing qualifies, gap and
        // speedAlong are left as the caller set them.
        if (found && g >= gap) continue;
        found = true;
        gap = g;
        engine::Vector3 heading = other->transform().forward();
        heading.y = 0;
        // Negative for a vehicle that is driving towards the car.
        speedAlong = other->speed() * engine::Vector3::Dot(heading.normalized(), forward);
    }
    return found;
}

float Pace(float speed, float target, float dt) {
    // Neither branch overshoots the target: in 0.1 s, 10 m/s becomes 10.25 towards 20, or 9.4
    // towards 0.
    if (target >= speed) return std::min(target, speed + kSpeedUp * dt);
    return std::max(target, speed - kSlowDown * dt);
}

}  // namespace platform::vehicles::dormancy
