#pragma once
// krHOXOverlapSphere: a sphere overlap probe. It reports every acceptable collider touching the
// sphere in resultList (a fresh list per query) and isDetected when there is at least one;
// distance is always 0. The collider buffer holds resultCount entries, fixed at construction;
// more overlaps than that are cut by the engine. backOff is kept for symmetry with the sweeps but
// an overlap has no direction to back off along.

#include <vector>

#include "engine/math/vector3.h"
#include "game/combat/physics/hox_cast.h"

namespace engine {
class Transform;
}

namespace game {

class krHOXOverlapSphere : public krHOXCast {
public:
    using Tags = std::vector<std::string>;
    using Query = engine::QueryTriggerInteraction;
    static constexpr int kDefaultResultCount = 8;

    engine::Vector3 origin{};
    float radius = 0.1f;
    std::vector<engine::Collider*> resultList;
    std::vector<engine::Collider*> results;

    krHOXOverlapSphere();
    // A negative RESULTCOUNT is taken as 0 (a probe that never reports anything).
    krHOXOverlapSphere(float radius, int resultCount);
    krHOXOverlapSphere(const engine::Vector3& origin, float radius, int resultCount);
    krHOXOverlapSphere(const engine::Vector3& origin, float radius, int resultCount, float backOff);

    void ClearResult() override;

    bool Overlap(const engine::Transform& transform, int targetLayerMask, Query query, IHOXColliderFilter* filter,
                 bool debug);
    bool Overlap(const engine::Transform& transform, const Tags& ignoreTags, int targetLayerMask, Query query,
                 IHOXColliderFilter* filter, bool debug);
    bool Overlap(int targetLayerMask, Query query, IHOXColliderFilter* filter, bool debug);
    bool Overlap(const Tags& ignoreTags, int targetLayerMask, Query query, IHOXColliderFilter* filter, bool debug);

private:
    bool Test(const engine::Vector3& centre, const Tags* ignoreTags, int targetLayerMask, Query query,
              IHOXColliderFilter* filter, bool debug);
};

}  // namespace game
