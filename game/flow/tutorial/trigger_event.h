#pragma once
// TriggerEvent: a trigger volume that reveals the helicopter boarding control
// (enterHelicoper_Controller) when a collider of an object tagged "Player" enters it.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"

namespace game {

class TriggerEvent : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> enterHelicoper_Controller;

    void OnTriggerEnter(engine::Collider& other) override;
    static void Reflect(engine::TypeBuilder<TriggerEvent>& t);
};

}  // namespace game
