/*
 * Keeps a capsule's radius, height and axis as they were set, and applies the minimum length of
 * two radii only when a shape or local box is asked for. The setters can therefore be called in
 * either order.
 */
#include "engine/physics/capsule_collider.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void CapsuleCollider::set_radius(float value) {
    // A NaN fails the comparison, so the negated form refuses it as well.
    if (!(value >= 0)) {
        Debug::LogError("CapsuleCollider.radius must not be negative on '" + gameObject().name() +
                        "'; keeping the old radius");
        return;
    }
    radius_ = value;
}

void CapsuleCollider::set_height(float value) {
    if (!(value >= 0)) {
        Debug::LogError("CapsuleCollider.height must not be negative on '" + gameObject().name() +
                        "'; keeping the old height");
        return;
    }
    height_ = value;
}

void CapsuleCollider::set_direction(int value) {
    // LocalBounds uses the direction as an index into a Vector3, so nothing outside 0 to 2 may be
    // stored.
    if (value < 0 || value > 2) {
        Debug::LogError("CapsuleCollider.direction must be 0, 1 or 2 on '" + gameObject().name() + "'; keeping " +
                        std::to_string(direction_));
        return;
    }
    direction_ = value;
}

ColliderShape CapsuleCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Capsule;
    s.radius = radius_;
    // Radius 0.5 with height 0.6 gives 1.0 here, while height_ stays 0.6 and counts again once the
    // radius shrinks to 0.3 or less.
    s.height = std::max(height_, 2 * radius_);
    s.direction = direction_;
    return s;
}

Bounds CapsuleCollider::LocalBounds() const {
    Vector3 size = Vector3::one() * (2 * radius_);
    // Radius 0.5, height 2 and direction 1 turn the cube (1, 1, 1) into (1, 2, 1).
    size[direction_] = std::max(height_, 2 * radius_);
    return Bounds(center(), size);
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& t) {
    t.Base<Collider>()
        .Field("radius", &CapsuleCollider::radius_)
        .Field("height", &CapsuleCollider::height_)
        .Property("direction", [](CapsuleCollider& c) { return c.direction(); });
}

}  // namespace engine
