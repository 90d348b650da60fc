/*
 * Describes a shared mesh by pointer and revision, so a new revision makes the description unequal
 * although the pointer is the same.
 */
#include "engine/physics/mesh_collider.h"

#include "engine/geometry/mesh.h"

namespace engine {

ColliderShape MeshCollider::shape() const {
    ColliderShape s;
    s.kind = ColliderShape::Kind::Mesh;
    s.mesh = sharedMesh.get();
    s.meshRevision = sharedMesh ? sharedMesh->revision() : 0;
    return s;
}

Bounds MeshCollider::LocalBounds() const {
    // Without a mesh the box is a single point at the collider's offset.
    if (!sharedMesh) return Bounds(center(), Vector3::zero());
    Bounds b = sharedMesh->bounds();
    b.center += center();
    return b;
}

void MeshCollider::Reflect(TypeBuilder<MeshCollider>& t) {
    t.Base<Collider>().Property("sharedMesh", [](MeshCollider& c) { return c.sharedMesh; });
}

}  // namespace engine
