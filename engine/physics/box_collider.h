#pragma once
// BoxCollider: an oriented box of size (full edge lengths, each >= 0) around center.

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    Vector3 size() const { return size_; }
    void set_size(const Vector3& value);

    ColliderShape shape() const override;
    static void Reflect(TypeBuilder<BoxCollider>& t);

protected:
    Bounds LocalBounds() const override { return Bounds(center(), size_); }

private:
    Vector3 size_{1, 1, 1};
};

}  // namespace engine
