/*
 * Sweeps a sphere in two different ways. The Cast overloads go through Sweep, which collects
 * several hits on the target layers and keeps the nearest acceptable one, passing over those that
 * are ignored. The CastOnly and CastOnlyExcept overloads go through Single, which takes just the
 * first thing the sphere meets and accepts or rejects it. Both paths write the same inherited hit,
 * isDetected and distance, so a later call of either kind replaces the earlier result.
 */
#include "game/combat/physics/hox_sphere_cast.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "game/combat/physics/hox_cast_extension.h"
#include "game/combat/util/hox_stage.h"

namespace game {

namespace {
// Used by the overloads without drawing arguments; these values reach only the debug drawing and
// never affect a result.
constexpr float kDefaultDuration = 0;
constexpr bool kDefaultDepthTest = true;
}  // namespace

krHOXSphereCast::krHOXSphereCast(const engine::Vector3& o, float r, float maxDist)
    : origin(o), radius(r), maxDistance(maxDist) {}

krHOXSphereCast::krHOXSphereCast(const engine::Vector3& o, float r, float maxDist, float back)
    : krHOXCast(back), origin(o), radius(r), maxDistance(maxDist) {}

bool krHOXSphereCast::Sweep(const engine::Vector3& start, const engine::Vector3& direction, const Tags* ignoreTags,
                            int targetLayerMask, Query query, IHOXColliderFilter* filter, bool debug, float duration,
                            bool depthTest) {
    if (!useCast) {
        ClearResult();
        return false;
    }
    // The target mask goes to the engine here, so colliders on other layers neither block the
    // sweep nor take up a slot in hits.
    const int count = engine::Physics::SphereCastNonAlloc(start - direction * backOff, radius, direction, hits,
                                                          maxDistance, targetLayerMask, query);
    // radius is added to the hit's distance before backOff is removed: 1.5 with radius 0.25 and
    // backOff 0.5 is stored as 1.25. If nothing is kept, distance is 0.
    SetResult(ClosestHit(count, ignoreTags, filter, hits, hit), radius);
    // The drawing gets the start without backOff, unlike the query.
    if (debug) krHOXCastExtension::DrawGizmosSphereCast(*this, start, direction, duration, depthTest);
    return isDetected;
}

// A single sweep stops at the first thing in the way, whatever its layer: a wall on another layer
// hides a target behind it, which is what line-of-sight checks want.
bool krHOXSphereCast::Single(const engine::Vector3& start, const engine::Vector3& direction, const Tags* ignoreTags,
                             int sweepMask, Query query, int targetLayerMask, bool debug, float duration,
                             bool depthTest) {
    if (!useCast) {
        // Without this a probe switched off after a hit would go on showing that hit in its
        // fields.
        ClearResult();
        return false;
    }
    engine::RaycastHit found;
    // Zeroed up front because the paths that reject the hit below never write it, and SetResult
    // leaves it alone.
    hit = engine::RaycastHit{};
    int kept = 0;
    // sweepMask decides what can stop the sphere, while targetLayerMask is checked only
    // afterwards. With a wall at 1 and a target at 3 on another layer, both in sweepMask, the wall
    // is found and the target is not reported. found is read only once the query has succeeded.
    if (engine::Physics::SphereCast(start - direction * backOff, radius, direction, found, maxDistance, sweepMask,
                                    query) &&
        found.distance > 0 && found.collider) {
        const engine::GameObject& other = found.collider->gameObject();
        // An ignored tag rejects the hit but does not let the sweep continue, so an ignored
        // collider still hides what is behind it. In Sweep the next acceptable hit would be taken
        // instead.
        const bool ignored = ignoreTags &&
                             std::find(ignoreTags->begin(), ignoreTags->end(), other.tag()) != ignoreTags->end();
        if (HOXStage::LayerMaskContains(targetLayerMask, other.layer()) && !ignored) {
            hit = found;
            kept = 1;
        }
    }
    // kept is 0 or 1 here, since a single sweep has at most one candidate.
    SetResult(kept, radius);
    if (debug) krHOXCastExtension::DrawGizmosSphereCast(*this, start, direction, duration, depthTest);
    return isDetected;
}

bool krHOXSphereCast::Cast(const engine::Transform& t, const engine::Vector3& d, int mask, Query q,
                           IHOXColliderFilter* f, bool debug) {
    // Only the origin is transformed; radius and direction are used as they stand.
    return Sweep(t.TransformPoint(origin), d, nullptr, mask, q, f, debug, kDefaultDuration, kDefaultDepthTest);
}
bool krHOXSphereCast::Cast(const engine::Transform& t, const engine::Vector3& d, int mask, Query q,
                           IHOXColliderFilter* f, bool debug, float duration, bool depthTest) {
    return Sweep(t.TransformPoint(origin), d, nullptr, mask, q, f, debug, duration, depthTest);
}
bool krHOXSphereCast::Cast(const engine::Transform& t, const engine::Vector3& d, const Tags& tags, int mask, Query q,
                           IHOXColliderFilter* f, bool debug) {
    // The tag list is passed by address and used only during the call, so the probe keeps no
    // reference to it.
    return Sweep(t.TransformPoint(origin), d, &tags, mask, q, f, debug, kDefaultDuration, kDefaultDepthTest);
}
bool krHOXSphereCast::Cast(const engine::Transform& t, const engine::Vector3& d, const Tags& tags, int mask, Query q,
                           IHOXColliderFilter* f, bool debug, float duration, bool depthTest) {
    return Sweep(t.TransformPoint(origin), d, &tags, mask, q, f, debug, duration, depthTest);
}
bool krHOXSphereCast::Cast(const engine::Vector3& d, int mask, Query q, IHOXColliderFilter* f, bool debug) {
    // Without a transform, origin itself is the start of the sweep, before backOff.
    return Sweep(origin, d, nullptr, mask, q, f, debug, kDefaultDuration, kDefaultDepthTest);
}
bool krHOXSphereCast::Cast(const engine::Vector3& d, int mask, Query q, IHOXColliderFilter* f, bool debug,
                           float duration, bool depthTest) {
    return Sweep(origin, d, nullptr, mask, q, f, debug, duration, depthTest);
}
bool krHOXSphereCast::Cast(const engine::Vector3& d, const Tags& tags, int mask, Query q, IHOXColliderFilter* f,
                           bool debug) {
    return Sweep(origin, d, &tags, mask, q, f, debug, kDefaultDuration, kDefaultDepthTest);
}
bool krHOXSphereCast::Cast(const engine::Vector3& d, const Tags& tags, int mask, Query q, IHOXColliderFilter* f,
                           bool debug, float duration, bool depthTest) {
    return Sweep(origin, d, &tags, mask, q, f, debug, duration, depthTest);
}

// The sweep runs against the default raycast layers and mask is applied to what it finds, so a
// layer that is in mask but not among those defaults cannot be detected.
bool krHOXSphereCast::CastOnly(const engine::Transform& t, const engine::Vector3& d, int mask, bool debug) {
    return Single(t.TransformPoint(origin), d, nullptr, engine::Physics::DefaultRaycastLayers, Query::UseGlobal, mask,
                  debug, kDefaultDuration, kDefaultDepthTest);
}
bool krHOXSphereCast::CastOnly(const engine::Transform& t, const engine::Vector3& d, int mask, bool debug,
                               float duration, bool depthTest) {
    return Single(t.TransformPoint(origin), d, nullptr, engine::Physics::DefaultRaycastLayers, Query::UseGlobal, mask,
                  debug, duration, depthTest);
}
bool krHOXSphereCast::CastOnly(const engine::Transform& t, const engine::Vector3& d, const Tags& tags, int mask,
                               bool debug) {
    return Single(t.TransformPoint(origin), d, &tags, engine::Physics::DefaultRaycastLayers, Query::UseGlobal, mask,
                  debug, kDefaultDuration, kDefaultDepthTest);
}
bool krHOXSphereCast::CastOnly(const engine::Transform& t, const engine::Vector3& d, const Tags& tags, int mask,
                               bool debug, float duration, bool depthTest) {
    return Single(t.TransformPoint(origin), d, &tags, engine::Physics::DefaultRaycastLayers, Query::UseGlobal, mask,
                  debug, duration, depthTest);
}

// The complement turns except into the set of layers that can stop the sphere: with except 8,
// which is bit 3, layer 3 is passed through and the others block. A layer set in both mask and
// except is therefore not detected. Triggers are left out through Query::Ignore, whereas CastOnly
// follows the global setting.
bool krHOXSphereCast::CastOnlyExcept(const engine::Transform& t, const engine::Vector3& d, int mask, int except,
                                     bool debug) {
    return Single(t.TransformPoint(origin), d, nullptr, ~except, Query::Ignore, mask, debug, kDefaultDuration,
                  kDefaultDepthTest);
}
bool krHOXSphereCast::CastOnlyExcept(const engine::Transform& t, const engine::Vector3& d, int mask, int except,
                                     bool debug, float duration, bool depthTest) {
    return Single(t.TransformPoint(origin), d, nullptr, ~except, Query::Ignore, mask, debug, duration, depthTest);
}
// Tags and except work differently: a collider on an except layer is passed through, while one
// with an ignored tag still ends the sweep and gives no detection.
bool krHOXSphereCast::CastOnlyExcept(const engine::Transform& t, const engine::Vector3& d, const Tags& tags, int mask,
                                     int except, bool debug) {
    return Single(t.TransformPoint(origin), d, &tags, ~except, Query::Ignore, mask, debug, kDefaultDuration,
                  kDefaultDepthTest);
}
bool krHOXSphereCast::CastOnlyExcept(const engine::Transform& t, const engine::Vector3& d, const Tags& tags, int mask,
                                     int except, bool debug, float duration, bool depthTest) {
    return Single(t.TransformPoint(origin), d, &tags, ~except, Query::Ignore, mask, debug, duration, depthTest);
}

}  // namespace game
