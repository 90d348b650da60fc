/*
 * Turns the raw buffers of physics queries into a probe's result. ClosestHit reduces sweep hits to
 * the nearest one and Overlaps copies the acceptable colliders to a list; both rely on Dropped for
 * the shared accept rules. SetResult then derives isDetected and distance, and it must come after
 * hit has been filled.
 */
#include "game/combat/physics/hox_cast.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "game/combat/util/hox_math.h"

namespace game {

void krHOXCast::ClearResult() {
    isDetected = false;
    distance = 0;
    hit = engine::RaycastHit{};
}

// Does not touch hit: on a miss it counts on the caller having zeroed it, as ClosestHit does.
void krHOXCast::SetResult(int kept, float extra) {
    if (kept >= 1) {
        isDetected = true;
        // A hit nearer than backOff gives a negative value: 0.2 + 0 - 0.5 is -0.3.
        distance = HOXMath::Round(hit.distance + extra - backOff, kDistanceDigits);
    } else {
        isDetected = false;
        distance = 0;
    }
}

bool krHOXCast::Dropped(engine::Collider* collider, const std::vector<std::string>* ignoreTags,
                        IHOXColliderFilter* filter) {
    // Must come first, since the tag test and the filter both dereference the collider.
    if (!collider) return true;
    if (ignoreTags &&
        std::find(ignoreTags->begin(), ignoreTags->end(), collider->gameObject().tag()) != ignoreTags->end())
        return true;
    return filter && filter->FilterCollider(*collider);
}

int krHOXCast::ClosestHit(int hitCount, const std::vector<std::string>* ignoreTags, IHOXColliderFilter* filter,
                          std::span<const engine::RaycastHit> in, engine::RaycastHit& out) {
    // Cleared before the input is read, so out must not be an entry of in.
    out = engine::RaycastHit{};
    // Keeps a negative count, or one above the buffer size, from indexing outside the buffer.
    const int count = std::clamp(hitCount, 0, static_cast<int>(in.size()));
    int kept = 0;
    const engine::RaycastHit* best = nullptr;
    for (int i = 0; i < count; ++i) {
        const engine::RaycastHit& candidate = in[static_cast<std::size_t>(i)];
        // Written as a negation so that a NaN distance is skipped too. For distances 0, 1.2 and
        // 0.8, with the last one's tag ignored, kept is 1 and the 1.2 entry wins.
        if (!(candidate.distance > 0) || Dropped(candidate.collider, ignoreTags, filter)) continue;
        ++kept;
        if (!best || candidate.distance < best->distance) best = &candidate;
    }
    if (best) out = *best;
    return kept;
}

int krHOXCast::GetClosestHit(int hitCount, IHOXColliderFilter* filter, std::span<const engine::RaycastHit> in,
                             engine::RaycastHit& out) {
    return ClosestHit(hitCount, nullptr, filter, in, out);
}

int krHOXCast::GetClosestHit(int hitCount, const std::vector<std::string>& ignoreTags, IHOXColliderFilter* filter,
                             std::span<const engine::RaycastHit> in, engine::RaycastHit& out) {
    return ClosestHit(hitCount, &ignoreTags, filter, in, out);
}

int krHOXCast::Overlaps(int hitCount, const std::vector<std::string>* ignoreTags, IHOXColliderFilter* filter,
                        std::span<engine::Collider* const> results, std::vector<engine::Collider*>& resultList) {
    resultList = {};
    const int count = std::clamp(hitCount, 0, static_cast<int>(results.size()));
    for (int i = 0; i < count; ++i) {
        engine::Collider* c = results[static_cast<std::size_t>(i)];
        // Accepted colliders keep their buffer order; nothing is sorted by distance.
        if (!Dropped(c, ignoreTags, filter)) resultList.push_back(c);
    }
    return static_cast<int>(resultList.size());
}

int krHOXCast::GetOverlaps(int hitCount, IHOXColliderFilter* filter, std::span<engine::Collider* const> results,
                           std::vector<engine::Collider*>& resultList) {
    return Overlaps(hitCount, nullptr, filter, results, resultList);
}

int krHOXCast::GetOverlaps(int hitCount, const std::vector<std::string>& ignoreTags, IHOXColliderFilter* filter,
                           std::span<engine::Collider* const> results, std::vector<engine::Collider*>& resultList) {
    return Overlaps(hitCount, &ignoreTags, filter, results, resultList);
}

}  // namespace game
