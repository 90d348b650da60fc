#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"

namespace engine {

Collider::~Collider() {
    // Runtime teardown may delete a collider that never heard OnDisable; no callbacks then.
    if (auto world = world_.lock()) world->Remove(*this, false);
}

Rigidbody* Collider::attachedRigidbody() const {
    for (Transform* t = &transform(); t; t = t->parent()) {
        GameObject& go = t->gameObject();
        // The remembered lookup answers nearly always; only an object whose first body is off
        // is searched for another.
        Rigidbody* first = go.GetComponent<Rigidbody>();
        if (!first) continue;
        if (first->isActiveAndEnabled()) return first;
        for (const auto& c : go.components())
            if (auto* rb = dynamic_cast<Rigidbody*>(c.get()); rb && !rb->destroyPending() && rb->isActiveAndEnabled())
                return rb;
    }
    return nullptr;
}

Bounds Collider::bounds() const { return LocalBounds().Transformed(transform().localToWorldMatrix()); }

void Collider::OnEnable() {
    if (auto world = PhysicsWorld::Current()) world->Add(*this);
}

void Collider::OnDisable() {
    if (auto world = world_.lock()) world->Remove(*this, true);
}

void Collider::Reflect(TypeBuilder<Collider>& t) {
    t.Base<Behaviour>().Field("isTrigger", &Collider::isTrigger_).Property("attachedRigidbody", [](Collider& c) {
        return c.attachedRigidbody();
    });
}

}  // namespace engine
