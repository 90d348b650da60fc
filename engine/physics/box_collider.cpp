/*
 * Guards the edge lengths of a box and hands them to the physics world as a shape description.
 */
#include "engine/physics/box_collider.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void BoxCollider::set_size(const Vector3& value) {
    // Negated so that a NaN edge, which fails every comparison, is refused too; zero passes.
    if (!(value.x >= 0 && value.y >= 0 && value.z >= 0)) {
        Debug::LogError("BoxCollider.size must not be negative on '" + gameObject().name() + "'; keeping the old size");
        return;
    }
    size_ = value;
}

ColliderShape BoxCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Box;
    s.size = size_;
    return s;
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& t) { t.Base<Collider>(); }

}  // namespace engine
