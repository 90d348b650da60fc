#pragma once
// Collision: what a behaviour hears in OnCollisionEnter / Stay / Exit, always told from its own
// side: the fields name the OTHER collider, its rigidbody (null when static) and its object.
// relativeVelocity is the other's velocity minus this one's, taken before the step that made the
// contact, so an impact's speed is still in it after the solver stopped the bodies. Contact
// normals point from the other collider towards this one. The pointers are valid for the length
// of the callback only; keep a Ref<> to hold on to any of them.

#include <vector>

#include "engine/math/vector3.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct ContactPoint {
    Vector3 point;
    Vector3 normal;
    float separation = 0;  // negative while the shapes overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vector3 relativeVelocity;
    std::vector<ContactPoint> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

}  // namespace engine
