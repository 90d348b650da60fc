/*
 * Declares a probe that is set up once and then fired through one of four Cast overloads, which
 * all end in the private Sweep. The outcome is returned as a bool and also stays in the inherited
 * fields until the next call.
 */
#pragma once
// krHOXCapsuleCast: a capsule probe between two sphere centres. Both centres are transformed and
// backed off alike; the reported distance is hit distance + radius - backOff.

#include "engine/math/vector3.h"
#include "game/combat/physics/hox_cast.h"

namespace engine {
class Transform;
}

namespace game {

class krHOXCapsuleCast : public krHOXCast {
public:
    using Tags = std::vector<std::string>;
    using Query = engine::QueryTriggerInteraction;

    // Local to the transform in the overloads that take one, a world position in the others;
    // origin2 follows the same rule.
    engine::Vector3 origin1{};
    engine::Vector3 origin2{};
    float radius = 0.1f;
    // Measured from the backed-off start, so a backOff of 0.5 leaves a reach of 1.5.
    float maxDistance = 2;

    krHOXCapsuleCast() = default;
    krHOXCapsuleCast(const engine::Vector3& origin1, const engine::Vector3& origin2, float radius, float maxDistance);
    krHOXCapsuleCast(const engine::Vector3& origin1, const engine::Vector3& origin2, float radius, float maxDistance,
                     float backOff);

    bool Cast(const engine::Transform& transform, const engine::Vector3& direction, int targetLayerMask, Query query,
              IHOXColliderFilter* filter, bool debug);
    bool Cast(const engine::Transform& transform, const engine::Vector3& direction, const Tags& ignoreTags,
              int targetLayerMask, Query query, IHOXColliderFilter* filter, bool debug);
    bool Cast(const engine::Vector3& direction, int targetLayerMask, Query query, IHOXColliderFilter* filter,
              bool debug);
    bool Cast(const engine::Vector3& direction, const Tags& ignoreTags, int targetLayerMask, Query query,
              IHOXColliderFilter* filter, bool debug);

private:
    // A null ignoreTags means no tag is excluded. The centres come in before backOff is applied.
    bool Sweep(const engine::Vector3& p1, const engine::Vector3& p2, const engine::Vector3& direction,
               const Tags* ignoreTags, int targetLayerMask, Query query, IHOXColliderFilter* filter, bool debug);
};

}  // namespace game
