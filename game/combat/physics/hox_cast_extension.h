#pragma once
// krHOXCastExtension: editor drawing of the probes' shapes. The game build has no editor to draw
// into, so every operation here does nothing; probes call them only when asked to debug, and no
// result ever depends on them.

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace game {

class krHOXRayCast;
class krHOXSphereCast;
class krHOXBoxCast;
class krHOXCapsuleCast;
class krHOXOverlapSphere;

struct krHOXCastExtension {
    static void DrawGizmosRayCast(const krHOXRayCast& probe, const engine::Vector3& start,
                                  const engine::Vector3& direction);
    static void DrawSphereCast(const krHOXSphereCast& probe, const engine::Vector3& start,
                               const engine::Vector3& direction);
    static void DrawGizmosSphereCast(const krHOXSphereCast& probe, const engine::Vector3& start,
                                     const engine::Vector3& direction, float duration, bool depthTest);
    static void DrawGizmosBoxCast(const krHOXBoxCast& probe, const engine::Vector3& start,
                                  const engine::Vector3& direction, const engine::Quaternion& orientation);
    static void DrawGizmosCapsuleCast(const krHOXCapsuleCast& probe, const engine::Vector3& start1,
                                      const engine::Vector3& start2, const engine::Vector3& direction);
    static void DrawGizmosWireCapsule(const engine::Vector3& point1, const engine::Vector3& point2, float radius);
    static void DrawGizmosOverlapSphere(const krHOXOverlapSphere& probe, const engine::Vector3& centre);
};

}  // namespace game
