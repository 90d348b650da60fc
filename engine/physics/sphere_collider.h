#pragma once
// SphereCollider: a ball of radius (>= 0) around center; a non-uniform scale uses its largest axis.

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void set_radius(float value);

    ColliderShape shape() const override;
    static void Reflect(TypeBuilder<SphereCollider>& t);

protected:
    Bounds LocalBounds() const override { return Bounds(center(), Vector3::one() * (2 * radius_)); }

private:
    float radius_ = 0.5f;
};

}  // namespace engine
