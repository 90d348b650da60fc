#pragma once
// Collider: the shape of an object for the physics world. A collider on an object (or under an
// object) with a Rigidbody moves with that body; one without is static. A trigger collider
// takes part in no contact response and raises OnTriggerEnter / Stay / Exit instead of collision
// events. Only enabled colliders on active objects are in the world; disabling or destroying one
// ends its contacts with their Exit events at once.
//
// Shape sizes are in the object's local space and follow its Transform's scale; center is the
// shape's offset in local space.

#include <cstdint>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/geometry/bounds.h"
#include "engine/math/vector3.h"

namespace engine {

class Mesh;
class PhysicsWorld;
class Rigidbody;

// What the physics world needs to build a collider's shape; equal descriptions build equal shapes.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 size{1, 1, 1};  // box
    float radius = 0.5f;    // sphere, capsule
    float height = 2.0f;    // capsule, end to end
    int direction = 1;      // capsule axis: 0 x, 1 y, 2 z
    const Mesh* mesh = nullptr;
    std::uint64_t meshRevision = 0;
    friend bool operator==(const ColliderShape&, const ColliderShape&) = default;
};

class Collider : public Behaviour {
public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void set_isTrigger(bool value) { isTrigger_ = value; }
    Vector3 center() const { return center_; }
    void set_center(const Vector3& value) { center_ = value; }

    // The nearest enabled Rigidbody on this object or above it, or null for a static collider.
    Rigidbody* attachedRigidbody() const;
    // The world-space box around the shape.
    Bounds bounds() const;

    virtual ColliderShape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Collider>& t);

protected:
    Collider() = default;
    // The box around the shape in the object's local space (before scale).
    virtual Bounds LocalBounds() const = 0;

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    Vector3 center_;
    std::weak_ptr<PhysicsWorld> world_;
    int worldSlot_ = -1;
};

}  // namespace engine
