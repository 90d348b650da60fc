#pragma once
// TrafficTrigger: a volume that switches a block of ambient traffic off while the player is in
// it (every physics step she stays) and on again when she leaves it, on foot or in a vehicle, or
// when a vehicle alone leaves it. A collider counts as tagged when its own object or its rigid
// body's object carries the tag.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class TrafficTrigger : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> traffic;

    void OnTriggerStay(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    // Whether COLLIDER's object, or the object of the rigid body it moves with, is tagged TAG.
    static bool Tagged(engine::Collider& collider, const char* tag);

    static void Reflect(engine::TypeBuilder<TrafficTrigger>& t);
};

}  // namespace game
