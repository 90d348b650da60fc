#pragma once
// MeshCollider: a static triangle surface from a Mesh (road decks, ramps, building shells). It is
// hit by queries and by bodies from either side. Editing the mesh rebuilds the shape at the next
// step. A mesh collider under a Rigidbody does not move with it: it stays static, with a warning.

#include <memory>

#include "engine/physics/collider.h"

namespace engine {

class MeshCollider final : public Collider {
public:
    std::shared_ptr<Mesh> sharedMesh;

    ColliderShape shape() const override;
    static void Reflect(TypeBuilder<MeshCollider>& t);

protected:
    Bounds LocalBounds() const override;
};

}  // namespace engine
