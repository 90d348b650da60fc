#pragma once
// DamageIndicator: one arrow-like HUD element on a circle of `indicatorDistance` around its
// anchor, turned to point, relative to where the player faces, at the nearest of `aiObjects`
// (or, with `useDirection`, the way that enemy faces). Ahead is the top of the circle, the
// player's right is the right of it, behind is the bottom.
//
// Invariants: only the horizontal plane counts, so an enemy straight above or below the player
// gives no direction and the indicator sits at the top. On equal distances the enemy listed
// first wins. Enemies that were destroyed are passed over; with none left, or no player, the
// indicator stays where it is.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector2.h"
#include "engine/ui/rect_transform.h"

namespace game {

class DamageIndicator : public engine::Behaviour {
public:
    engine::Ref<engine::RectTransform> indicator;
    engine::Ref<engine::Transform> player;
    bool useDirection = false;
    std::vector<engine::Ref<engine::Transform>> aiObjects;
    float indicatorDistance = 100.0f;

    void Update() override;

    engine::Transform* GetClosestAI();
    // Degrees in [-180, 180], positive clockwise seen from above.
    float CalculateIndicatorAngle(const engine::Transform& target);
    void UpdateIndicatorPosition(const engine::Transform* target);
    // Where an angle from CalculateIndicatorAngle puts the indicator.
    engine::Vector2 PositionForAngle(float angleDegrees) const;

    static void Reflect(engine::TypeBuilder<DamageIndicator>& t);
};

}  // namespace game
