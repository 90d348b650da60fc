/*
 * Moves a HUD element round a circle to show where the nearest listed enemy is. Each frame Update
 * passes the result of GetClosestAI to UpdateIndicatorPosition, which turns it into a signed angle
 * and the angle into an offset from the anchor. The steps keep no state between frames, so the
 * position follows from the current transforms alone.
 */
#include "game/world/damage_indicator.h"

#include <cmath>
#include <numbers>

#include "engine/core/log.h"

namespace game {

void DamageIndicator::Update() {
    // Only a list without entries is warned about, and on every frame. A list whose enemies are
    // all gone passes this test and yields null below, which leaves the indicator alone.
    if (aiObjects.empty()) {
        engine::Debug::LogWarning("No AI objects assigned to the DamageIndicator.");
        return;
    }
    UpdateIndicatorPosition(GetClosestAI());
}

engine::Transform* DamageIndicator::GetClosestAI() {
    const engine::Transform* from = player.Get();
    if (!from) return nullptr;
    const engine::Vector3 origin = from->position();
    engine::Transform* closest = nullptr;
    float best = 0.0f;
    for (const auto& ref : aiObjects) {
        engine::Transform* candidate = ref.Get();
        if (!candidate) continue;
        const float distance = engine::Vector3::Distance(origin, candidate->position());
        // Strictly nearer only, so the earlier of two equal enemies keeps the place.
        if (!closest || distance < best) {
            closest = candidate;
            best = distance;
        }
    }
    return closest;
}

float DamageIndicator::CalculateIndicatorAngle(const engine::Transform& target) {
    const engine::Transform* from = player.Get();
    if (!from) return 0.0f;
    engine::Vector3 facing = from->forward();
    facing.y = 0.0f;
    engine::Vector3 direction;
    if (useDirection) {
        direction = target.forward();
    } else {
        const engine::Vector3 offset = target.position() - from->position();
        // An enemy practically on the player's spot has no usable direction, and normalising so
        // short an offset would divide by almost zero.
        if (offset.magnitude() >= 0.00001f) direction = offset.normalized();
    }
    // Flattening after normalising can shorten the vector for an enemy on a slope, but the angle
    // depends only on its direction.
    direction.y = 0.0f;
    return engine::Vector3::SignedAngle(facing, direction, engine::Vector3::up());
}

engine::Vector2 DamageIndicator::PositionForAngle(float angleDegrees) const {
    // Turning the up vector clockwise on screen by the angle: right of the player is right of it.
    const float radians = angleDegrees * std::numbers::pi_v<float> / 180.0f;
    // Sine goes to x and cosine to y because zero degrees is up, not right. With a distance of
    // 100, an angle of 0 gives (0, 100), 90 gives (100, 0) and 180 gives (0, -100), apart from
    // rounding.
    return engine::Vector2{std::sin(radians), std::cos(radians)} * indicatorDistance;
}

void DamageIndicator::UpdateIndicatorPosition(const engine::Transform* target) {
    engine::RectTransform* rect = indicator.Get();
    if (!rect || !target) return;
    rect->anchoredPosition = PositionForAngle(CalculateIndicatorAngle(*target));
}

void DamageIndicator::Reflect(engine::TypeBuilder<DamageIndicator>& t) {
    t.Base<engine::Behaviour>()
        .Field("indicator", &DamageIndicator::indicator)
        .Field("player", &DamageIndicator::player)
        .Field("useDirection", &DamageIndicator::useDirection)
        .Field("aiObjects", &DamageIndicator::aiObjects)
        .Field("indicatorDistance", &DamageIndicator::indicatorDistance)
        .Operation("GetClosestAI", &DamageIndicator::GetClosestAI)
        .Operation("CalculateIndicatorAngle", &DamageIndicator::CalculateIndicatorAngle)
        .Operation("UpdateIndicatorPosition", &DamageIndicator::UpdateIndicatorPosition);
}

}  // namespace game
