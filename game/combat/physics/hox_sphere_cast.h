#pragma once
// krHOXSphereCast: a sphere probe, the model of the family. The sphere starts backOff behind origin
// and sweeps maxDistance from there; the reported distance is hit distance + radius - backOff,
// the reach of the sphere's front from origin. CastOnly and CastOnlyExcept fire one single sweep
// and accept its hit only when the collider's layer is in the target mask.
//
// duration and depthTest only shape the editor drawing; no result depends on them or on debug.

#include "engine/math/vector3.h"
#include "game/combat/physics/hox_cast.h"

namespace engine {
class Transform;
}

namespace game {

class krHOXSphereCast : public krHOXCast {
public:
    using Tags = std::vector<std::string>;
    using Query = engine::QueryTriggerInteraction;

    engine::Vector3 origin{};
    float radius = 0.1f;
    float maxDistance = 2;

    krHOXSphereCast() = default;
    krHOXSphereCast(const engine::Vector3& origin, float radius, float maxDistance);
    krHOXSphereCast(const engine::Vector3& origin, float radius, float maxDistance, float backOff);

    bool Cast(const engine::Transform& transform, const engine::Vector3& direction, int targetLayerMask, Query query,
              IHOXColliderFilter* filter, bool debug);
    bool Cast(const engine::Transform& transform, const engine::Vector3& direction, int targetLayerMask, Query query,
              IHOXColliderFilter* filter, bool debug, float duration, bool depthTest);
    bool Cast(const engine::Transform& transform, const engine::Vector3& direction, const Tags& ignoreTags,
              int targetLayerMask, Query query, IHOXColliderFilter* filter, bool debug);
    bool Cast(const engine::Transform& transform, const engine::Vector3& direction, const Tags& ignoreTags,
              int targetLayerMask, Query query, IHOXColliderFilter* filter, bool debug, float duration, bool depthTest);
    bool Cast(const engine::Vector3& direction, int targetLayerMask, Query query, IHOXColliderFilter* filter,
              bool debug);
    bool Cast(const engine::Vector3& direction, int targetLayerMask, Query query, IHOXColliderFilter* filter,
              bool debug, float duration, bool depthTest);
    bool Cast(const engine::Vector3& direction, const Tags& ignoreTags, int targetLayerMask, Query query,
              IHOXColliderFilter* filter, bool debug);
    bool Cast(const engine::Vector3& direction, const Tags& ignoreTags, int targetLayerMask, Query query,
              IHOXColliderFilter* filter, bool debug, float duration, bool depthTest);

    // One sweep on the default raycast layers, triggers per the global setting.
    bool CastOnly(const engine::Transform& transform, const engine::Vector3& direction, int targetLayerMask,
                  bool debug);
    bool CastOnly(const engine::Transform& transform, const engine::Vector3& direction, int targetLayerMask, bool debug,
                  float duration, bool depthTest);
    bool CastOnly(const engine::Transform& transform, const engine::Vector3& direction, const Tags& ignoreTags,
                  int targetLayerMask, bool debug);
    bool CastOnly(const engine::Transform& transform, const engine::Vector3& direction, const Tags& ignoreTags,
                  int targetLayerMask, bool debug, float duration, bool depthTest);

    // One sweep on every layer but EXCEPTLAYERMASK, never seeing triggers.
    bool CastOnlyExcept(const engine::Transform& transform, const engine::Vector3& direction, int targetLayerMask,
                        int exceptLayerMask, bool debug);
    bool CastOnlyExcept(const engine::Transform& transform, const engine::Vector3& direction, int targetLayerMask,
                        int exceptLayerMask, bool debug, float duration, bool depthTest);
    bool CastOnlyExcept(const engine::Transform& transform, const engine::Vector3& direction, const Tags& ignoreTags,
                        int targetLayerMask, int exceptLayerMask, bool debug);
    bool CastOnlyExcept(const engine::Transform& transform, const engine::Vector3& direction, const Tags& ignoreTags,
                        int targetLayerMask, int exceptLayerMask, bool debug, float duration, bool depthTest);

private:
    bool Sweep(const engine::Vector3& start, const engine::Vector3& direction, const Tags* ignoreTags,
               int targetLayerMask, Query query, IHOXColliderFilter* filter, bool debug, float duration,
               bool depthTest);
    bool Single(const engine::Vector3& start, const engine::Vector3& direction, const Tags* ignoreTags, int sweepMask,
                Query query, int targetLayerMask, bool debug, float duration, bool depthTest);
};

}  // namespace game
