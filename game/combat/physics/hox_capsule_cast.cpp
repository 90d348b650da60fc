/*
 * Sweeps a capsule, given by two end centres and a radius, and keeps the nearest acceptable hit.
 * Each Cast overload prepares the two centres and an optional tag list for Sweep, which queries
 * the engine and passes the buffered hits through the base class's selection into the inherited
 * result fields.
 */
#include "game/combat/physics/hox_capsule_cast.h"

#include "engine/core/transform.h"
#include "game/combat/physics/hox_cast_extension.h"

namespace game {

krHOXCapsuleCast::krHOXCapsuleCast(const engine::Vector3& a, const engine::Vector3& b, float r, float maxDist)
    : origin1(a), origin2(b), radius(r), maxDistance(maxDist) {}

krHOXCapsuleCast::krHOXCapsuleCast(const engine::Vector3& a, const engine::Vector3& b, float r, float maxDist,
                                   float back)
    : krHOXCast(back), origin1(a), origin2(b), radius(r), maxDistance(maxDist) {}

bool krHOXCapsuleCast::Sweep(const engine::Vector3& p1, const engine::Vector3& p2, const engine::Vector3& direction,
                             const Tags* ignoreTags, int targetLayerMask, Query query, IHOXColliderFilter* filter,
                             bool debug) {
    if (!useCast) {
        ClearResult();
        return false;
    }
    // One shared offset for both centres keeps the capsule's length and tilt unchanged while it
    // starts further back.
    const engine::Vector3 back = direction * backOff;
    const int count = engine::Physics::CapsuleCastNonAlloc(p1 - back, p2 - back, radius, direction, hits, maxDistance,
                                                           targetLayerMask, query);
    // A hit at 1.5 with radius 0.1 and backOff 0.5 is stored as distance 1.1.
    SetResult(ClosestHit(count, ignoreTags, filter, hits, hit), radius);
    if (debug) krHOXCastExtension::DrawGizmosCapsuleCast(*this, p1, p2, direction);
    return isDetected;
}

bool krHOXCapsuleCast::Cast(const engine::Transform& t, const engine::Vector3& d, int mask, Query q,
                            IHOXColliderFilter* f, bool debug) {
    // The centres are transformed but radius is not, so a transform that stretches the segment
    // leaves the thickness as stored.
    return Sweep(t.TransformPoint(origin1), t.TransformPoint(origin2), d, nullptr, mask, q, f, debug);
}
bool krHOXCapsuleCast::Cast(const engine::Transform& t, const engine::Vector3& d, const Tags& tags, int mask, Query q,
                            IHOXColliderFilter* f, bool debug) {
    return Sweep(t.TransformPoint(origin1), t.TransformPoint(origin2), d, &tags, mask, q, f, debug);
}
bool krHOXCapsuleCast::Cast(const engine::Vector3& d, int mask, Query q, IHOXColliderFilter* f, bool debug) {
    return Sweep(origin1, origin2, d, nullptr, mask, q, f, debug);
}
bool krHOXCapsuleCast::Cast(const engine::Vector3& d, const Tags& tags, int mask, Query q, IHOXColliderFilter* f,
                            bool debug) {
    return Sweep(origin1, origin2, d, &tags, mask, q, f, debug);
}

}  // namespace game
