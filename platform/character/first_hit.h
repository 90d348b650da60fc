#pragma once
// FirstHitExcept: the nearest hit along a ray that SKIP does not pass over (a character's own
// colliders, mostly). Sight lines, ground probes and shots ask this many times a frame, so the
// hits go into a buffer on the stack; only a ray through more colliders than the buffer holds,
// every one of them skipped, asks again for the whole list. The answer is the same either way.

#include <array>

#include "engine/geometry/ray.h"
#include "engine/physics/physics.h"

namespace platform::character {

template <class Skip>
bool FirstHitExcept(const engine::Ray& ray, float maxDistance, int layerMask, Skip&& skip, engine::RaycastHit& out,
                    engine::QueryTriggerInteraction triggers = engine::QueryTriggerInteraction::Ignore) {
    std::array<engine::RaycastHit, 16> buffer;
    const int n = engine::Physics::RaycastNonAlloc(ray, buffer, maxDistance, layerMask, triggers);
    for (int i = 0; i < n; ++i)
        if (!skip(buffer[static_cast<std::size_t>(i)])) {
            out = buffer[static_cast<std::size_t>(i)];
            return true;
        }
    if (n < static_cast<int>(buffer.size())) return false;
    for (const engine::RaycastHit& h : engine::Physics::RaycastAll(ray, maxDistance, layerMask, triggers))
        if (!skip(h)) {
            out = h;
            return true;
        }
    return false;
}

}  // namespace platform::character
