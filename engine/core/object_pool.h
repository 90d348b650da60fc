#pragma once
// ObjectPool: objects kept switched off for reuse instead of being destroyed and built again. A
// character is a few dozen objects with their components, meshes and animator; building one and
// tearing it down again is most of the heap traffic of a street whose crowd comes and goes round
// the player, and a pool turns that into switching one off and on.
//
// What an object takes part in is asked of the components on the object itself that implement
// IReusable: every one must agree before the pool takes the object back, and each is told when it
// is lent out again, so a character that was hurt, dying or busy is not lent out half-way through.
//
// Invariants:
// - The pool holds at most `capacity` objects; Return refuses one more and the caller destroys it.
// - A pooled object is switched off; Take switches it on at the place asked for and tells its
//   IReusable components after the switch (agents, bodies and colliders are back in their worlds
//   by then, at the new place).
// - Objects destroyed while pooled (their scene unloaded) are forgotten, never lent.

#include <cstddef>
#include <vector>

#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class GameObject;
class Transform;

// Implemented by components that hold state an object must lose before it is used again.
class IReusable {
public:
    virtual ~IReusable() = default;
    // Whether the object may wait in a pool as far as this component is concerned.
    virtual bool ReadyForReuse() const = 0;
    // The object was just lent out again, switched on at its new place.
    virtual void OnReuse() = 0;
};

class ObjectPool {
public:
    explicit ObjectPool(std::size_t capacity = 16) : capacity_(capacity) {}

    // Takes OBJECT back (switched off) when there is room, it is not being destroyed and every
    // IReusable component on it agrees; false otherwise, and OBJECT is left as it was.
    bool Return(GameObject& object);
    // A pooled object placed at POSITION and ROTATION under PARENT (the scene root when null) and
    // switched on; null when the pool is empty.
    GameObject* Take(const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr);

    // The objects waiting, after forgetting those that are gone.
    std::size_t size();
    std::size_t capacity() const { return capacity_; }
    void set_capacity(std::size_t capacity) { capacity_ = capacity; }
    bool Holds(const GameObject& object) const;

private:
    void ForgetVanished();

    std::size_t capacity_;
    std::vector<Ref<GameObject>> waiting_;
};

}  // namespace engine
