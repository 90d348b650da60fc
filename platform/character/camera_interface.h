#pragma once
// IThirdPersonCamera: what inputs and actions see of the third-person camera, whatever game layer
// sits on it. ThirdPersonCamera<Base> implements it; find it with
// engine::FindObjectOfType<IThirdPersonCamera>() or GetComponent on the camera object.
//
// Camera states are named presets (distance, height, side offset, field of view, smoothing,
// look-at limits) in the camera's state list; changing to an unknown name keeps the current state
// and writes one warning per name.

#include <string>
#include <string_view>

#include "engine/math/vector3.h"

namespace engine {
class Transform;
}

namespace platform::character {

class IThirdPersonCamera {
public:
    virtual ~IThirdPersonCamera() = default;

    virtual void SetMainTarget(engine::Transform* target) = 0;
    virtual engine::Transform* MainTarget() const = 0;
    virtual void Init() = 0;  // snaps behind the target in the current state

    // SMOOTH blends over the state's smoothing time; otherwise the change is instant.
    virtual void ChangeState(std::string_view stateName, bool smooth) = 0;
    // The same, looking at LOOKAT (the target's local point) instead of the state's own point.
    virtual void ChangeState(std::string_view stateName, const engine::Vector3& lookAt, bool smooth) = 0;
    virtual const std::string& CurrentStateName() const = 0;

    virtual void RotateCamera(float x, float y) = 0;  // degrees of yaw and pitch this frame
    virtual void Zoom(float scroll) = 0;
    virtual void SwitchRight(bool right) = 0;  // shoulder side
    virtual bool IsRightSide() const = 0;
    virtual engine::Transform& CameraTransform() const = 0;
    // The point under the screen centre the character aims at, out to maxDistance.
    virtual engine::Vector3 AimPoint(float maxDistance, int layerMask) const = 0;
};

}  // namespace platform::character
