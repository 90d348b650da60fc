#pragma once
// CapsuleCollider: a cylinder with half-sphere caps along direction (0 x, 1 y, 2 z). height is
// measured end to end and never shorter than the two caps (2 * radius).

#include "engine/physics/collider.h"

namespace engine {

class CapsuleCollider final : public Collider {
public:
    float radius() const { return radius_; }
    void set_radius(float value);
    float height() const { return height_; }
    void set_height(float value);
    int direction() const { return direction_; }
    void set_direction(int value);

    ColliderShape shape() const override;
    static void Reflect(TypeBuilder<CapsuleCollider>& t);

protected:
    Bounds LocalBounds() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
