#pragma once
// krHOXCast: the base of the combat probes, small objects that wrap one physics query each and keep
// its last result. A component holds a probe as a field, fires it every frame and reads isDetected,
// distance and hit afterwards. The hit buffer is allocated once, at construction, so firing a
// probe never allocates.
//
// Invariants: after any query, isDetected is false exactly when distance is 0 and hit is zeroed;
// hits keeps its 8 entries for the probe's whole life. A hit at distance 0 or less (the shape
// already overlapped it at the start) is never the result: the next one is used.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "engine/physics/physics.h"
#include "game/combat/physics/hox_collider_filter.h"

namespace engine {
class Collider;
}

namespace game {

class krHOXCast {
public:
    static constexpr int kHitBufferSize = 8;
    static constexpr int kDistanceDigits = 2;

    bool useCast = true;
    float backOff = 0;
    bool isDetected = false;
    float distance = 0;
    engine::RaycastHit hit{};
    std::array<engine::RaycastHit, kHitBufferSize> hits{};

    virtual ~krHOXCast() = default;

    virtual void ClearResult();
    // Keeps in OUT the nearest of the first HITCOUNT entries that is neither at distance <= 0 nor
    // dropped (tag in IGNORETAGS, or by FILTER); the earlier entry wins a tie. Answers how many
    // entries were kept.
    virtual int GetClosestHit(int hitCount, IHOXColliderFilter* filter, std::span<const engine::RaycastHit> hits,
                              engine::RaycastHit& out);
    virtual int GetClosestHit(int hitCount, const std::vector<std::string>& ignoreTags, IHOXColliderFilter* filter,
                              std::span<const engine::RaycastHit> hits, engine::RaycastHit& out);
    // Replaces RESULTLIST with the first HITCOUNT colliders that are not dropped; answers how many.
    virtual int GetOverlaps(int hitCount, IHOXColliderFilter* filter, std::span<engine::Collider* const> results,
                            std::vector<engine::Collider*>& resultList);
    virtual int GetOverlaps(int hitCount, const std::vector<std::string>& ignoreTags, IHOXColliderFilter* filter,
                            std::span<engine::Collider* const> results, std::vector<engine::Collider*>& resultList);

protected:
    krHOXCast() = default;
    explicit krHOXCast(float backOffDistance) : backOff(backOffDistance) {}

    // The result of a sweep that kept KEPT hits: EXTRA is added to the hit's distance (the sphere
    // and capsule radius) before backOff is taken off.
    void SetResult(int kept, float extra);

    static bool Dropped(engine::Collider* collider, const std::vector<std::string>* ignoreTags,
                        IHOXColliderFilter* filter);
    int ClosestHit(int hitCount, const std::vector<std::string>* ignoreTags, IHOXColliderFilter* filter,
                   std::span<const engine::RaycastHit> hits, engine::RaycastHit& out);
    int Overlaps(int hitCount, const std::vector<std::string>* ignoreTags, IHOXColliderFilter* filter,
                 std::span<engine::Collider* const> results, std::vector<engine::Collider*>& resultList);
};

}  // namespace game
