/*
 * Sweeps an oriented box through the physics scene and stores the nearest acceptable hit. The
 * public Cast overloads settle only whether origin goes through a transform and whether a tag list
 * applies, then hand over to Sweep. Sweep fills the inherited hits buffer, has the base class pick
 * one entry into hit, and derives isDetected and distance from it, so each call overwrites the
 * previous result.
 */
#include "game/combat/physics/hox_box_cast.h"

#include "engine/core/transform.h"
#include "game/combat/physics/hox_cast_extension.h"

namespace game {

krHOXBoxCast::krHOXBoxCast(const engine::Vector3& o, const engine::Vector3& half, float maxDist)
    : origin(o), halfExtents(half), maxDistance(maxDist) {}

krHOXBoxCast::krHOXBoxCast(const engine::Vector3& o, const engine::Vector3& half, float maxDist, float back)
    : krHOXCast(back), origin(o), halfExtents(half), maxDistance(maxDist) {}

bool krHOXBoxCast::Sweep(const engine::Vector3& start, const engine::Vector3& direction,
                         const engine::Quaternion& orientation, const Tags* ignoreTags, int targetLayerMask,
                         Query query, IHOXColliderFilter* filter, bool debug) {
    if (!useCast) {
        ClearResult();
        return false;
    }
    // maxDistance counts from the backed-off start: with maxDistance 2 and backOff 0.5 the box
    // gets 1.5 past start. The shift equals backOff only if direction has length 1.
    const int count = engine::Physics::BoxCastNonAlloc(start - direction * backOff, halfExtents, direction, hits,
                                                       orientation, maxDistance, targetLayerMask, query);
    // ClosestHit runs first, as the argument, and writes hit, which SetResult then reads.
    SetResult(ClosestHit(count, ignoreTags, filter, hits, hit), 0);
    if (debug) krHOXCastExtension::DrawGizmosBoxCast(*this, start, direction, orientation);
    return isDetected;
}

bool krHOXBoxCast::Cast(const engine::Transform& t, const engine::Vector3& d, const engine::Quaternion& o,
                        const engine::Vector3&, int mask, Query q, IHOXColliderFilter* f, bool debug) {
    // Only origin goes through the transform; direction and orientation are used as given, not
    // turned with it.
    return Sweep(t.TransformPoint(origin), d, o, nullptr, mask, q, f, debug);
}
bool krHOXBoxCast::Cast(const engine::Transform& t, const engine::Vector3& d, const engine::Quaternion& o,
                        const engine::Vector3&, const Tags& tags, int mask, Query q, IHOXColliderFilter* f,
                        bool debug) {
    return Sweep(t.TransformPoint(origin), d, o, &tags, mask, q, f, debug);
}
bool krHOXBoxCast::Cast(const engine::Vector3& d, const engine::Quaternion& o, const engine::Vector3&, int mask,
                        Query q, IHOXColliderFilter* f, bool debug) {
    return Sweep(origin, d, o, nullptr, mask, q, f, debug);
}
bool krHOXBoxCast::Cast(const engine::Vector3& d, const engine::Quaternion& o, const engine::Vector3&, const Tags& tags,
                        int mask, Query q, IHOXColliderFilter* f, bool debug) {
    return Sweep(origin, d, o, &tags, mask, q, f, debug);
}

}  // namespace game
