#pragma once
// VehicleCamera: the camera that follows the car, bike or van the player drives. Its poses are the
// vehicle model's "CameraViews" children (chase, far chase, bonnet, top-down...), read into
// `switchViews` when a target is set; `switchIndex` picks one, and the index one past the last
// view is a slow cinematic orbit round the vehicle, so N views give N + 1 states (with none, the
// one state is a plain chase).
//
// Invariants:
// - With no usable target nothing moves; a target without "CameraViews" is a bad template: a
//   warning names it, the list stays empty and the camera falls back to a plain chase pose.
// - An index outside 0..N (N = switchViews.size()) is read as 0, so a shortened list never
//   reaches a dead view.
// - The camera never ends inside a wall: a sphere of `collisionRadius` is cast from the vehicle's
//   roof to the wanted pose, and the camera stops short of the first thing it meets that is not
//   the vehicle itself.
// - Chase poses pull back and widen the field of view with speed; the mouse may turn the chase a
//   little (`Orbit`, at most `maxOrbitYaw`), and the view swings back behind the car once the
//   mouse rests for `orbitReturnDelay` seconds.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace platform::vehicles {

class VehicleCamera : public engine::Behaviour {
public:
    static constexpr float kDefaultFieldOfView = 60.0f;

    engine::Ref<engine::Transform> target;
    std::vector<engine::Ref<engine::Transform>> switchViews;
    int switchIndex = 0;

    float followSharpness = 8.0f;  // 1/s: how fast the chase catches up
    float baseFieldOfView = kDefaultFieldOfView;
    float speedFieldOfView = 15.0f;  // extra degrees at `fullSpeed`
    float speedPullBack = 0.35f;     // share of the chase distance added at `fullSpeed`
    float fullSpeed = 30.0f;         // m/s
    float collisionRadius = 0.3f;
    float maxOrbitYaw = 35.0f;
    float orbitReturnDelay = 1.0f;
    float orbitReturnSpeed = 90.0f;  // degrees per second
    float cinematicRadius = 9.0f;
    float cinematicHeight = 3.0f;
    float cinematicSpeed = 20.0f;  // degrees per second
    float orbitYaw = 0.0f;         // the mouse's turn of the chase, degrees

    // Follows TARGET from now on (null lets go), reading its "CameraViews"; the camera jumps to the
    // new pose at once instead of sweeping across the city.
    void SetTarget(engine::Transform* vehicle);
    // Turns the chase by DEGREES (mouse or right stick), held within maxOrbitYaw.
    void Orbit(float degrees);
    // Jumps to the wanted pose now (a new target, a cut).
    void Snap();
    // The view in use: 0..N, N being the cinematic orbit.
    int viewIndex() const;
    bool cinematic() const;

    void LateUpdate() override;

    static void Reflect(engine::TypeBuilder<VehicleCamera>& t);

private:
    void WantedPose(engine::Vector3& position, engine::Quaternion& rotation, bool& attached) const;
    float TargetSpeed() const;
    engine::Vector3 ClearOfWalls(const engine::Vector3& from, const engine::Vector3& to) const;

    float sinceOrbit_ = 0.0f;
    float cinematicAngle_ = 0.0f;
    bool snapNext_ = true;
};

}  // namespace platform::vehicles
