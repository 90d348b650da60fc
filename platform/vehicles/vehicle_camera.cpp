/*
 * Turns the target's pose and the chosen view into a wanted camera pose once per late update,
 * shortens it where something blocks the way, then jumps or eases the camera there and sets the
 * field of view. Setting a target fills the view list and asks for a jump, while orbit input only
 * changes an angle that later updates apply and wind back. The view index is checked on reading,
 * not on writing, so the index and the list may be changed in either order.
 */
#include "platform/vehicles/vehicle_camera.h"

#include <array>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"

namespace platform::vehicles {
namespace {

// Where the camera looks from when a model brings no views: behind and above the roof.
constexpr engine::Vector3 kFallbackChase{0.0f, 2.6f, -7.0f};
// Measured along the car's own up axis. The cinematic view aims at this point and the wall cast
// starts from it.
constexpr float kRoofHeight = 1.2f;
// How close to a wall the camera may come, beyond its own radius.
constexpr float kWallMargin = 0.1f;

bool Finite(const engine::Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

void VehicleCamera::SetTarget(engine::Transform* vehicle) {
    target = engine::Ref<engine::Transform>(vehicle);
    // Cleared before the early returns, so letting go, or taking a model without views, keeps none
    // of the previous vehicle's. switchIndex is left alone: the player's choice carries over to
    // the next vehicle if it fits.
    switchViews.clear();
    orbitYaw = 0.0f;
    snapNext_ = true;
    if (!vehicle) return;
    engine::Transform* views = vehicle->Find("CameraViews");
    if (!views) {
        engine::Debug::LogWarning("VehicleCamera: '" + vehicle->gameObject().name() +
                                  "' has no \"CameraViews\"; following it from a plain chase pose");
        return;
    }
    for (engine::Transform* view : views->children()) switchViews.emplace_back(view);
}

void VehicleCamera::Orbit(float degrees) {
    // Zero is dropped so that a resting mouse reported every frame does not keep restarting the
    // return delay.
    if (!std::isfinite(degrees) || degrees == 0.0f) return;
    orbitYaw = engine::Mathf::Clamp(orbitYaw + degrees, -maxOrbitYaw, maxOrbitYaw);
    sinceOrbit_ = 0.0f;
}

void VehicleCamera::Snap() { snapNext_ = true; }

int VehicleCamera::viewIndex() const {
    const int n = static_cast<int>(switchViews.size());
    // The upper bound includes n on purpose. With 4 views, 0 to 3 are views, 4 is the cinematic
    // orbit, and 5 or -1 reads as 0.
    return switchIndex >= 0 && switchIndex <= n ? switchIndex : 0;
}

bool VehicleCamera::cinematic() const {
    // With no views at all the plain chase is the one state there is.
    return !switchViews.empty() && viewIndex() == static_cast<int>(switchViews.size());
}

// Uses the size of the whole velocity, so reversing and sliding sideways widen and pull back the
// view just as driving forward does. A target without a Rigidbody counts as standing still.
float VehicleCamera::TargetSpeed() const {
    engine::Transform* t = target.Get();
    engine::Rigidbody* body = t ? t->gameObject().GetComponent<engine::Rigidbody>() : nullptr;
    if (!body) return 0.0f;
    const float speed = body->velocity().magnitude();
    return std::isfinite(speed) ? speed : 0.0f;
}

// Gives the pose in world space, before walls and smoothing. It dereferences the target, so the
// caller must have checked it, as LateUpdate does.
void VehicleCamera::WantedPose(engine::Vector3& position, engine::Quaternion& rotation, bool& attached) const {
    engine::Transform& car = *target;
    const engine::Vector3 roof = car.position() + car.up() * kRoofHeight;
    attached = false;
    if (cinematic()) {
        const float a = cinematicAngle_ * engine::Mathf::Deg2Rad;
        // The offset is in world axes, so the orbit does not swing or tilt when the car turns or
        // rolls. By default, angle 0 is 9 m along +z and angle 90 is 9 m along +x, both 3 m up.
        const engine::Vector3 around{std::sin(a) * cinematicRadius, cinematicHeight, std::cos(a) * cinematicRadius};
        position = car.position() + around;
        rotation = engine::Quaternion::LookRotation(roof - position);
        return;
    }
    engine::Vector3 local = kFallbackChase;
    // Aims at a point 1.2 m up and 4 m ahead of the car's origin, which tilts the view about 7
    // degrees down.
    engine::Quaternion localRotation =
        engine::Quaternion::LookRotation(engine::Vector3{0.0f, 1.2f, 4.0f} - kFallbackChase);
    const int index = viewIndex();
    if (index < static_cast<int>(switchViews.size())) {
        // A view that no longer resolves leaves the fallback pose in place.
        if (engine::Transform* view = switchViews[static_cast<std::size_t>(index)].Get()) {
            // Read relative to "CameraViews" but applied below as relative to the car, which
            // relies on that node sitting at the car's origin, unrotated and unscaled.
            local = view->localPosition;
            localRotation = view->localRotation;
        }
    }
    // A pose inside the body's outline (the bonnet) rides with the car, without lag or pull-back.
    attached = std::fabs(local.z) < 2.5f && local.y < 2.0f;
    // A pose looking straight down stays put above the roof as the car turns under it.
    const bool overhead = (localRotation * engine::Vector3::forward()).y < -0.9f;
    if (!attached && !overhead) {
        // At 15 m/s with the defaults, pull is 1 + 0.35 * 0.5 = 1.175, so a view 7 m behind moves
        // to 8.225 m. Height is not scaled.
        const float pull = 1.0f + speedPullBack * engine::Mathf::Clamp01(TargetSpeed() / fullSpeed);
        local = {local.x * pull, local.y, local.z * pull};
        const engine::Quaternion turn = engine::Quaternion::AngleAxis(orbitYaw, engine::Vector3::up());
        // Offset and rotation take the same turn, so the camera circles the car and keeps it
        // framed alike.
        local = turn * local;
        localRotation = turn * localRotation;
    }
    position = car.TransformPoint(local);
    rotation = car.rotation() * localRotation;
}

engine::Vector3 VehicleCamera::ClearOfWalls(const engine::Vector3& from, const engine::Vector3& to) const {
    const engine::Vector3 path = to - from;
    const float length = path.magnitude();
    // Avoids dividing by a length near zero when both points coincide.
    if (length < 1e-3f) return to;
    const engine::Vector3 direction = path / length;
    std::array<engine::RaycastHit, 16> hits;
    const int count = engine::Physics::SphereCastNonAlloc(from, collisionRadius, direction, hits, length,
                                                          engine::Physics::DefaultRaycastLayers,
                                                          engine::QueryTriggerInteraction::Ignore);
    float nearest = length;
    engine::Transform* car = target.Get();
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit& hit = hits[static_cast<std::size_t>(i)];
        // The cast starts at the car's own roof, so its colliders would otherwise pull the camera
        // in at once.
        if (hit.transform && car && (hit.transform == car || hit.transform->IsChildOf(*car))) continue;
        nearest = engine::Mathf::Min(nearest, hit.distance);
    }
    if (nearest >= length) return to;
    // A hit at 3 m places the camera 2.9 m along the path; one nearer than the margin places it at
    // the start point, never behind it.
    return from + direction * engine::Mathf::Max(0.0f, nearest - kWallMargin);
}

void VehicleCamera::LateUpdate() {
    if (!target) return;
    const float dt = engine::Time::deltaTime;
    // Advances only while the orbit is showing, so returning to it resumes at the same angle.
    // Wrapping keeps the float small and precise.
    if (cinematic()) cinematicAngle_ = engine::Mathf::Repeat(cinematicAngle_ + cinematicSpeed * dt, 360.0f);
    sinceOrbit_ += dt;
    if (sinceOrbit_ >= orbitReturnDelay) orbitYaw = engine::Mathf::MoveTowards(orbitYaw, 0.0f, orbitReturnSpeed * dt);

    engine::Vector3 position;
    engine::Quaternion rotation;
    bool attached = false;
    WantedPose(position, rotation, attached);
    // Leaves the camera where it is and keeps a pending jump for the next update with a finite
    // pose.
    if (!Finite(position)) return;
    engine::Transform& car = *target;
    if (!attached) position = ClearOfWalls(car.position() + car.up() * kRoofHeight, position);

    engine::Transform& self = transform();
    if (snapNext_ || attached) {
        self.set_position(position);
        self.set_rotation(rotation);
        snapNext_ = false;
    } else {
        // The exponential makes the easing independent of frame rate: two half steps cover as much
        // as one whole step. At 60 frames per second and sharpness 8, k is about 0.125.
        const float k = 1.0f - std::exp(-followSharpness * dt);
        self.set_position(engine::Vector3::Lerp(self.position(), position, k));
        self.set_rotation(engine::Quaternion::Slerp(self.rotation(), rotation, k));
    }
    if (engine::Camera* camera = gameObject().GetComponent<engine::Camera>()) {
        // Uses the same speed share as the pull-back: 15 m/s gives 60 + 7.5 degrees by default.
        const float widen = cinematic() ? 0.0f : speedFieldOfView * engine::Mathf::Clamp01(TargetSpeed() / fullSpeed);
        camera->fieldOfView = baseFieldOfView + widen;
    }
}

// switchIndex exposes the raw number, while the viewIndex property gives it after the range check.
void VehicleCamera::Reflect(engine::TypeBuilder<VehicleCamera>& t) {
    t.Base<engine::Behaviour>()
        .Field("target", &VehicleCamera::target)
        .Field("switchViews", &VehicleCamera::switchViews)
        .Field("switchIndex", &VehicleCamera::switchIndex)
        .Field("followSharpness", &VehicleCamera::followSharpness)
        .Field("baseFieldOfView", &VehicleCamera::baseFieldOfView)
        .Field("speedFieldOfView", &VehicleCamera::speedFieldOfView)
        .Field("collisionRadius", &VehicleCamera::collisionRadius)
        .Field("maxOrbitYaw", &VehicleCamera::maxOrbitYaw)
        .Field("orbitYaw", &VehicleCamera::orbitYaw)
        .Operation("SetTarget", &VehicleCamera::SetTarget)
        .Operation("Orbit", &VehicleCamera::Orbit)
        .Operation("Snap", &VehicleCamera::Snap)
        .Property("viewIndex", [](VehicleCamera& c) { return c.viewIndex(); })
        .Property("cinematic", [](VehicleCamera& c) { return c.cinematic(); });
}

}  // namespace platform::vehicles
