#pragma once
// Stand-ins for the session's controllers, registered under the same short names: the HUD reaches
// them by name only, so these show that the name lookup lands on a live component.

#include "engine/anim/animator.h"
#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"

namespace game::hud_test {

class GameManager : public engine::Behaviour {
public:
    engine::Ref<engine::Animator> playerAnimator;
    int showadsCalls = 0;
    static inline engine::Ref<GameManager> instance;

    void Awake() override { instance = this; }
    void showads() { ++showadsCalls; }

    static void Reflect(engine::TypeBuilder<GameManager>& t) {
        t.Base<engine::Behaviour>()
            .Field("playerAnimator", &GameManager::playerAnimator)
            .Static("instance", [] { return GameManager::instance.Get(); })
            .Operation("showads", &GameManager::showads);
    }
};

class LevelsManager : public engine::Behaviour {
public:
    int nextCalls = 0;
    void next() { ++nextCalls; }
    static void Reflect(engine::TypeBuilder<LevelsManager>& t) {
        t.Base<engine::Behaviour>().Operation("next", &LevelsManager::next);
    }
};

}  // namespace game::hud_test
