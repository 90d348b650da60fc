/*
 * Finds the colliders that touch a sphere and reports them as a list rather than as one nearest
 * hit. The Overlap overloads choose the centre and the optional tag list, then call Test. Test has
 * the engine fill results, the raw buffer, and copies the accepted entries to resultList, which is
 * the one to read afterwards.
 */
#include "game/combat/physics/hox_overlap_sphere.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "game/combat/physics/hox_cast_extension.h"

namespace game {

krHOXOverlapSphere::krHOXOverlapSphere() : results(kDefaultResultCount, nullptr) {}

// The clamp comes before the cast because a negative count turned into size_t would ask for an
// enormous buffer.
krHOXOverlapSphere::krHOXOverlapSphere(float r, int resultCount)
    : radius(r), results(static_cast<std::size_t>(std::max(resultCount, 0)), nullptr) {}

krHOXOverlapSphere::krHOXOverlapSphere(const engine::Vector3& o, float r, int resultCount)
    : origin(o), radius(r), results(static_cast<std::size_t>(std::max(resultCount, 0)), nullptr) {}

krHOXOverlapSphere::krHOXOverlapSphere(const engine::Vector3& o, float r, int resultCount, float back)
    : krHOXCast(back), origin(o), radius(r), results(static_cast<std::size_t>(std::max(resultCount, 0)), nullptr) {}

void krHOXOverlapSphere::ClearResult() {
    isDetected = false;
    distance = 0;
    // results is left alone, so it may still hold pointers from an earlier query.
    resultList.clear();
}

bool krHOXOverlapSphere::Test(const engine::Vector3& centre, const Tags* ignoreTags, int targetLayerMask, Query query,
                              IHOXColliderFilter* filter, bool debug) {
    if (!useCast) {
        ClearResult();
        return false;
    }
    // An empty buffer cannot hold a result; asking the engine would only earn a warning.
    const int count = results.empty()
                          ? 0
                          : engine::Physics::OverlapSphereNonAlloc(centre, radius, results, targetLayerMask, query);
    // Filtering happens after the buffer is filled, so ignored colliders use up slots too: with 8
    // slots all taken by ignored ones, nothing is reported.
    const int kept = Overlaps(count, ignoreTags, filter, results, resultList);
    isDetected = kept > 0;
    distance = 0;
    if (debug) krHOXCastExtension::DrawGizmosOverlapSphere(*this, centre);
    return isDetected;
}

bool krHOXOverlapSphere::Overlap(const engine::Transform& t, int mask, Query q, IHOXColliderFilter* f, bool debug) {
    return Test(t.TransformPoint(origin), nullptr, mask, q, f, debug);
}
bool krHOXOverlapSphere::Overlap(const engine::Transform& t, const Tags& tags, int mask, Query q, IHOXColliderFilter* f,
                                 bool debug) {
    return Test(t.TransformPoint(origin), &tags, mask, q, f, debug);
}
bool krHOXOverlapSphere::Overlap(int mask, Query q, IHOXColliderFilter* f, bool debug) {
    return Test(origin, nullptr, mask, q, f, debug);
}
bool krHOXOverlapSphere::Overlap(const Tags& tags, int mask, Query q, IHOXColliderFilter* f, bool debug) {
    return Test(origin, &tags, mask, q, f, debug);
}

}  // namespace game
