/*
 * Works out an AI shot's hit chance and, for a shot meant to miss, a point beside the target. The
 * caller supplies the random rolls, so equal inputs give equal results.
 */
#include "platform/character/ai_accuracy.h"

#include <algorithm>
#include <cmath>

namespace platform::character {
namespace {

float Chance(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
float NonNegative(float v) { return std::isfinite(v) && v > 0.0f ? v : 0.0f; }

}  // namespace

float HitChance(const AIAccuracy& a, const ShotConditions& c) {
    if (!std::isfinite(c.distance)) return 0.0f;
    const float distance = std::max(c.distance, 0.0f);
    const float closeRange = NonNegative(a.closeRange);
    // Keeping farRange at or above closeRange means the blend below runs only with a positive
    // divisor.
    const float farRange = std::max(NonNegative(a.farRange), closeRange);
    float chance = Chance(a.closeHitChance);
    if (distance >= farRange) {
        chance = Chance(a.farHitChance);
    } else if (distance > closeRange) {
        const float t = (distance - closeRange) / (farRange - closeRange);
        // With the default tuning, 17.5 m gives t = 0.5 and a chance of 0.305.
        chance = Chance(a.closeHitChance) + (Chance(a.farHitChance) - Chance(a.closeHitChance)) * t;
    }
    chance /= 1.0f + NonNegative(a.speedPenalty) * NonNegative(c.targetSpeed);
    if (c.targetInCover) chance *= Chance(a.coverFactor);
    if (c.targetCrouching) chance *= Chance(a.crouchFactor);
    return Chance(chance);
}

engine::Vector3 MissPoint(const engine::Vector3& origin, const engine::Vector3& targetPoint, float roll1, float roll2) {
    const float r1 = Chance(roll1);
    const float r2 = Chance(roll2);
    engine::Vector3 line = targetPoint - origin;
    line.y = 0.0f;
    // A horizontal perpendicular to the line of fire; a target straight above or below has none,
    // so world right stands in.
    engine::Vector3 side = line.sqrMagnitude() > 1e-8f ? engine::Vector3{line.z, 0.0f, -line.x}.normalized()
                                                       : engine::Vector3::right();
    const float sign = r1 < 0.5f ? -1.0f : 1.0f;
    // Each half of the roll is stretched back to 0..1, so one roll picks both side and size: 0.25
    // gives 1.05 m on the negative side, 0.75 the same on the positive.
    const float reach = 0.6f + 0.9f * (r1 < 0.5f ? r1 * 2.0f : (r1 - 0.5f) * 2.0f);
    const float lift = (r2 - 0.5f) * 0.8f;
    return targetPoint + side * (sign * reach) + engine::Vector3::up() * lift;
}

}  // namespace platform::character
