/*
 * Keeps a chase or eye-point view on the first flying candidate. Update picks again and collects
 * wheel movement once a frame; FixedUpdate spends the collected zoom and then moves the camera, so
 * pendingZoom_ carries input from frame rate to physics rate. A newly picked drone gets the camera
 * placed at once, while later steps glide using the velocity kept in followVelocity_. holding_
 * remembers who has the view, so the handOver behaviours are switched only when that changes.
 */
#include "platform/drone/drone_follow_camera.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"

namespace platform::drone {

namespace {

bool Finite(float v) { return std::isfinite(v); }

}  // namespace

// DroneFlier is not itself a component type, so each component is cross-cast to it and the first
// match wins. The pointer is borrowed from the object; null means no flier.
DroneFlier* DroneFollowCamera::FlierOn(engine::GameObject& object) {
    for (const auto& component : object.components())
        if (auto* flier = dynamic_cast<DroneFlier*>(component.get())) return flier;
    return nullptr;
}

void DroneFollowCamera::Awake() { CameraStart(); }

void DroneFollowCamera::CameraStart() {
    // NaN compares false with everything, so without the finite tests it would pass the sign
    // checks and the swap below. One bad limit resets both: 5 and infinity become 2 and 14.
    if (!Finite(minDistance) || !Finite(maxDistance) || minDistance < 0 || maxDistance < 0) {
        engine::Debug::LogWarning("DroneFollowCamera: bad zoom limits; using 2 to 14 metres");
        minDistance = 2;
        maxDistance = 14;
    }
    if (minDistance > maxDistance) std::swap(minDistance, maxDistance);
    // The limits must be settled before this point, because they supply both the fallback and the
    // clamp range.
    if (!Finite(distance)) distance = minDistance;
    distance = engine::Mathf::Clamp(distance, minDistance, maxDistance);
}

void DroneFollowCamera::Update() {
    PickDrone();
    // Only while it holds the view: the wheel on foot is not saved up for the next flight.
    const float wheel = pickedMyDrone ? engine::Input::mouseScrollDelta().y : 0.0f;
    // Several frames can fall between two physics steps, so notches add up: two frames of 1 reach
    // Zoom as 2.
    if (wheel != 0 && Finite(wheel)) pendingZoom_ += wheel;
}

void DroneFollowCamera::FixedUpdate() {
    // Zooming before the follow lets the new distance count in this same step, and clearing the
    // sum keeps a second step in the frame from spending it twice.
    if (pendingZoom_ != 0) {
        Zoom(pendingZoom_);
        pendingZoom_ = 0;
    }
    FollowDrone();
}

void DroneFollowCamera::OnDisable() {
    // A disabled camera holds nothing: the on-foot rig gets the view back.
    pickedMyDrone = false;
    // With no drone remembered, the next pick after enabling counts as a change and snaps the
    // camera into place.
    ourDrone = nullptr;
    SetHandOver(false);
}

void DroneFollowCamera::PickDrone() {
    engine::GameObject* picked = nullptr;
    // List order is priority: an earlier drone that starts flying takes the view from a later one
    // already held.
    for (const auto& candidate : dronesToControl) {
        engine::GameObject* drone = candidate.Get();
        if (!drone || !drone->activeInHierarchy()) continue;
        if (DroneFlier* flier = FlierOn(*drone); flier && flier->DroneFlying()) {
            picked = drone;
            break;
        }
    }
    // Compared before ourDrone is overwritten; afterwards the two would be equal and the snap
    // would not happen.
    const bool changed = picked != ourDrone.Get();
    ourDrone = picked;
    pickedMyDrone = picked != nullptr;
    SetHandOver(pickedMyDrone);
    if (changed && picked) SnapToDrone();  // no glide in from wherever the on-foot view was
}

void DroneFollowCamera::SetHandOver(bool cameraHeld) {
    // PickDrone calls this every frame; returning early leaves the listed behaviours alone between
    // changes.
    if (cameraHeld == holding_) return;
    holding_ = cameraHeld;
    for (const auto& behaviour : handOver)
        if (engine::Behaviour* b = behaviour.Get()) b->set_enabled(!cameraHeld);
}

engine::Vector3 DroneFollowCamera::WantedPosition(engine::GameObject& drone, float yaw) const {
    const engine::Transform& t = drone.transform();
    // Only the yaw is used, so the camera does not pitch or roll with the flier.
    const engine::Quaternion turn = engine::Quaternion::Euler(0, yaw, 0);
    if (firstPersonView) return t.position() + turn * firstPersonOffset;
    // With the default height and distance, a drone at altitude 10 wants the camera at altitude
    // 12, 6 metres behind.
    return ClearOfWalls(drone,
                        t.position() + engine::Vector3::up() * height - (turn * engine::Vector3::forward()) * distance);
}

engine::Vector3 DroneFollowCamera::ClearOfWalls(engine::GameObject& drone, const engine::Vector3& wanted) const {
    // The cast runs from the point the view looks at, so it tests the line of sight to the wanted
    // spot.
    const engine::Vector3 from = drone.transform().position() + engine::Vector3::up() * lookAtHeight;
    const engine::Vector3 path = wanted - from;
    const float length = path.magnitude();
    // A path under a millimetre has no usable direction, and dividing by a zero length would give
    // NaN.
    if (length < 1e-3f) return wanted;
    const engine::Vector3 direction = path / length;
    engine::RaycastHit hit;
    if (!engine::Physics::SphereCast(from, lensRadius, direction, hit, length, obstacleLayers,
                                     engine::QueryTriggerInteraction::Ignore))
        return wanted;
    return from + direction * std::max(0.0f, hit.distance);
}

void DroneFollowCamera::FollowDrone() {
    engine::GameObject* drone = ourDrone.Get();
    // Checked here as well because this is also a registered operation and can run without a pick
    // before it.
    if (!pickedMyDrone || !drone) return;
    DroneFlier* flier = FlierOn(*drone);
    if (!flier) return;
    const float yaw = flier->DroneYRotation();
    const engine::Vector3 wanted = WantedPosition(*drone, yaw);
    engine::Transform& self = transform();
    const float dt = engine::Time::fixedDeltaTime;
    engine::Vector3 position = wanted;
    // followVelocity_ must persist between steps for the glide to be continuous. A smooth time of
    // 0 or less keeps the wanted position as it is.
    if (!firstPersonView && followSmoothTime > 0)
        position = engine::Vector3::SmoothDamp(self.position(), wanted, followVelocity_, followSmoothTime,
                                               engine::Mathf::Infinity, dt);
    self.set_position(position);
    if (firstPersonView) {
        self.set_rotation(engine::Quaternion::Euler(0, yaw, 0));
        return;
    }
    // Aimed from the smoothed position, not the wanted one, so the flier stays centred while the
    // camera lags behind.
    const engine::Vector3 look = drone->transform().position() + engine::Vector3::up() * lookAtHeight - position;
    if (look.sqrMagnitude() > 1e-6f) self.set_rotation(engine::Quaternion::LookRotation(look));
}

void DroneFollowCamera::Zoom(float notches) {
    if (!Finite(notches)) return;
    // Positive notches move closer: from 6, two notches of 1 give 4, and minus ten would give 16
    // but stops at 14.
    distance = engine::Mathf::Clamp(distance - notches * zoomStep, minDistance, maxDistance);
}

void DroneFollowCamera::SnapToDrone() {
    engine::GameObject* drone = ourDrone.Get();
    DroneFlier* flier = drone ? FlierOn(*drone) : nullptr;
    if (!flier) return;
    // Speed left from the previous drone would otherwise push the first smoothed step off the new
    // spot.
    followVelocity_ = engine::Vector3::zero();
    transform().set_position(WantedPosition(*drone, flier->DroneYRotation()));
}

void DroneFollowCamera::Reflect(engine::TypeBuilder<DroneFollowCamera>& t) {
    t.Base<engine::Behaviour>()
        .Field("dronesToControl", &DroneFollowCamera::dronesToControl)
        .Field("handOver", &DroneFollowCamera::handOver)
        .Field("pickedMyDrone", &DroneFollowCamera::pickedMyDrone)
        .Field("ourDrone", &DroneFollowCamera::ourDrone)
        .Field("firstPersonView", &DroneFollowCamera::firstPersonView)
        .Field("distance", &DroneFollowCamera::distance)
        .Field("height", &DroneFollowCamera::height)
        .Field("minDistance", &DroneFollowCamera::minDistance)
        .Field("maxDistance", &DroneFollowCamera::maxDistance)
        .Field("zoomStep", &DroneFollowCamera::zoomStep)
        .Field("followSmoothTime", &DroneFollowCamera::followSmoothTime)
        .Field("lookAtHeight", &DroneFollowCamera::lookAtHeight)
        .Operation("PickDrone", &DroneFollowCamera::PickDrone)
        .Operation("FollowDrone", &DroneFollowCamera::FollowDrone)
        .Operation("Zoom", &DroneFollowCamera::Zoom)
        .Operation("SnapToDrone", &DroneFollowCamera::SnapToDrone);
}

}  // namespace platform::drone
