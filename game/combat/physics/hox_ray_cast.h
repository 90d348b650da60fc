#pragma once
// krHOXRayCast: a ray probe. The ray starts backOff behind origin and runs maxDistance from there;
// the reported distance is measured from origin itself (hit distance - backOff).

#include "engine/math/vector3.h"
#include "game/combat/physics/hox_cast.h"

namespace engine {
class Transform;
}

namespace game {

class krHOXRayCast : public krHOXCast {
public:
    engine::Vector3 origin{};
    float maxDistance = 2;

    krHOXRayCast() = default;
    krHOXRayCast(const engine::Vector3& origin, float maxDistance);
    krHOXRayCast(const engine::Vector3& origin, float maxDistance, float backOff);

    // ORIGIN in TRANSFORM's local space.
    bool Cast(const engine::Transform& transform, const engine::Vector3& direction, int targetLayerMask,
              engine::QueryTriggerInteraction query, IHOXColliderFilter* filter, bool debug);
    bool Cast(const engine::Transform& transform, const engine::Vector3& direction,
              const std::vector<std::string>& ignoreTags, int targetLayerMask, engine::QueryTriggerInteraction query,
              IHOXColliderFilter* filter, bool debug);
    // ORIGIN as a world position.
    bool Cast(const engine::Vector3& direction, int targetLayerMask, engine::QueryTriggerInteraction query,
              IHOXColliderFilter* filter, bool debug);
    bool Cast(const engine::Vector3& direction, const std::vector<std::string>& ignoreTags, int targetLayerMask,
              engine::QueryTriggerInteraction query, IHOXColliderFilter* filter, bool debug);

private:
    bool Fire(const engine::Vector3& start, const engine::Vector3& direction,
              const std::vector<std::string>* ignoreTags, int targetLayerMask, engine::QueryTriggerInteraction query,
              IHOXColliderFilter* filter, bool debug);
};

}  // namespace game
