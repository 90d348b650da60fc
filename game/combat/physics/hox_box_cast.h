#pragma once
// krHOXBoxCast: a box probe swept with a given orientation. The reported distance is hit distance
// - backOff (the box's travel from origin). lossyScale is accepted for callers that pass their
// object's scale but does not change the box: halfExtents are world sizes.

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/combat/physics/hox_cast.h"

namespace engine {
class Transform;
}

namespace game {

class krHOXBoxCast : public krHOXCast {
public:
    using Tags = std::vector<std::string>;
    using Query = engine::QueryTriggerInteraction;

    engine::Vector3 origin{};
    engine::Vector3 halfExtents{1, 0.1f, 0};
    float maxDistance = 2;

    krHOXBoxCast() = default;
    krHOXBoxCast(const engine::Vector3& origin, const engine::Vector3& halfExtents, float maxDistance);
    krHOXBoxCast(const engine::Vector3& origin, const engine::Vector3& halfExtents, float maxDistance, float backOff);

    bool Cast(const engine::Transform& transform, const engine::Vector3& direction,
              const engine::Quaternion& orientation, const engine::Vector3& lossyScale, int targetLayerMask,
              Query query, IHOXColliderFilter* filter, bool debug);
    bool Cast(const engine::Transform& transform, const engine::Vector3& direction,
              const engine::Quaternion& orientation, const engine::Vector3& lossyScale, const Tags& ignoreTags,
              int targetLayerMask, Query query, IHOXColliderFilter* filter, bool debug);
    bool Cast(const engine::Vector3& direction, const engine::Quaternion& orientation,
              const engine::Vector3& lossyScale, int targetLayerMask, Query query, IHOXColliderFilter* filter,
              bool debug);
    bool Cast(const engine::Vector3& direction, const engine::Quaternion& orientation,
              const engine::Vector3& lossyScale, const Tags& ignoreTags, int targetLayerMask, Query query,
              IHOXColliderFilter* filter, bool debug);

private:
    bool Sweep(const engine::Vector3& start, const engine::Vector3& direction, const engine::Quaternion& orientation,
               const Tags* ignoreTags, int targetLayerMask, Query query, IHOXColliderFilter* filter, bool debug);
};

}  // namespace game
