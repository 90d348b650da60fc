/*
 * Fires a ray and keeps the nearest acceptable hit. The Cast overloads resolve the start point,
 * either through a transform or straight from origin, and pass a tag list or null to Fire. Fire
 * runs the engine query into the inherited hits buffer, has ClosestHit choose an entry, and lets
 * SetResult turn it into isDetected and distance.
 */
#include "game/combat/physics/hox_ray_cast.h"

#include "engine/core/transform.h"
#include "game/combat/physics/hox_cast_extension.h"

namespace game {

krHOXRayCast::krHOXRayCast(const engine::Vector3& o, float maxDist) : origin(o), maxDistance(maxDist) {}

krHOXRayCast::krHOXRayCast(const engine::Vector3& o, float maxDist, float back)
    : krHOXCast(back), origin(o), maxDistance(maxDist) {}

bool krHOXRayCast::Fire(const engine::Vector3& start, const engine::Vector3& direction,
                        const std::vector<std::string>* ignoreTags, int targetLayerMask,
                        engine::QueryTriggerInteraction query, IHOXColliderFilter* filter, bool debug) {
    if (!useCast) {
        // A disabled probe also wipes its last result, so that readers of the fields don't see an
        // old hit.
        ClearResult();
        return false;
    }
    // Starting behind the origin lets the ray meet a surface that the origin itself touches or has
    // just passed. With backOff 0.5, a hit at 1.25 along the ray is stored as 0.75.
    const engine::Ray ray(start - direction * backOff, direction);
    const int count = engine::Physics::RaycastNonAlloc(ray, hits, maxDistance, targetLayerMask, query);
    // Has to precede SetResult, which reads the distance from the hit written here.
    const int kept = ClosestHit(count, ignoreTags, filter, hits, hit);
    SetResult(kept, 0);
    if (debug) krHOXCastExtension::DrawGizmosRayCast(*this, start, direction);
    return isDetected;
}

bool krHOXRayCast::Cast(const engine::Transform& transform, const engine::Vector3& direction, int targetLayerMask,
                        engine::QueryTriggerInteraction query, IHOXColliderFilter* filter, bool debug) {
    // direction is not transformed, so it must not be given in the transform's local space.
    return Fire(transform.TransformPoint(origin), direction, nullptr, targetLayerMask, query, filter, debug);
}

bool krHOXRayCast::Cast(const engine::Transform& transform, const engine::Vector3& direction,
                        const std::vector<std::string>& ignoreTags, int targetLayerMask,
                        engine::QueryTriggerInteraction query, IHOXColliderFilter* filter, bool debug) {
    return Fire(transform.TransformPoint(origin), direction, &ignoreTags, targetLayerMask, query, filter, debug);
}

bool krHOXRayCast::Cast(const engine::Vector3& direction, int targetLayerMask, engine::QueryTriggerInteraction query,
                        IHOXColliderFilter* filter, bool debug) {
    return Fire(origin, direction, nullptr, targetLayerMask, query, filter, debug);
}

bool krHOXRayCast::Cast(const engine::Vector3& direction, const std::vector<std::string>& ignoreTags,
                        int targetLayerMask, engine::QueryTriggerInteraction query, IHOXColliderFilter* filter,
                        bool debug) {
    return Fire(origin, direction, &ignoreTags, targetLayerMask, query, filter, debug);
}

}  // namespace game
