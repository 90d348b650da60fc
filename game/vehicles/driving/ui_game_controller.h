#pragma once
// UIGameController: the helicopter's engine buttons. Turning the engine on boards the helicopter
// through the registered HellicopterManager; turning it off leaves it (by parachute) and removes
// the helicopter 2.5 s later ("DestroyHelicopter"), 1.5 s after she has been set down.
//
// Registration: `runtime` is the controller woken last. With no registered manager the buttons do
// nothing; turning the engine off when she is not aboard removes nothing.

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"

namespace game {

class UIGameController : public engine::Behaviour {
public:
    static constexpr float kDestroyDelay = 2.5f;
    static inline engine::Ref<UIGameController> runtime;

    engine::Ref<engine::GameObject> helicopterParent;

    void Awake() override;

    void TurnOnHelicopterEngine();
    void TurnOffHelicopterEngine();
    void DestroyHelicopter();

    static void Reflect(engine::TypeBuilder<UIGameController>& t);
};

}  // namespace game
