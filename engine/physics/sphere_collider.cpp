/*
 * Describes a ball to the physics code, with `shape` building a new ColliderShape from the current
 * radius on each call.
 */
#include "engine/physics/sphere_collider.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

void SphereCollider::set_radius(float value) {
    // NaN compares false and is refused here as well; a radius of 0 is accepted.
    if (!(value >= 0)) {
        Debug::LogError("SphereCollider.radius must not be negative on '" + gameObject().name() +
                        "'; keeping the old radius");
        return;
    }
    radius_ = value;
}

ColliderShape SphereCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Sphere;
    s.radius = radius_;
    return s;
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& t) {
    t.Base<Collider>().Field("radius", &SphereCollider::radius_);
}

}  // namespace engine
