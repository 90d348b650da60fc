#pragma once
// The shared character scene (tests/support/character_scene.h) with its 40 m ground, and a way to
// make the package's character: the 1.8 m capsule on a dynamic body, a humanoid rig with the
// package's animator controller, the full character chain and the action chain.

#include "platform/character/character_animator_controller.h"
#include "platform/character/character_base.h"
#include "platform/character/generic_action.h"
#include "platform/character/health_controller.h"
#include "platform/character/ladder_action.h"
#include "platform/character/third_person_animator.h"
#include "platform/character/third_person_controller.h"
#include "platform/character/third_person_motor.h"
#include "tests/platform/character/package_chains.h"
#include "tests/support/character_scene.h"

namespace platform::character::testing {

class CharacterScene : public CharacterSceneTest {
protected:
    CharacterScene() { Ground(); }

    // A character standing at FEET. EXTRA adds components (Ragdoll, Parachute) after the chain.
    template <class... Extra>
    Character* MakeCharacter(const engine::Vector3& feet) {
        runtime->BeginBatch();
        engine::GameObject* go = CapsuleObject("Player", "Player", kPlayerLayer, feet, true);
        AddHumanoidAnimator(*go, BuildCharacterAnimatorController());
        Character* c = go->AddComponent<Character>();
        actions = go->AddComponent<Actions>();
        (go->AddComponent<Extra>(), ...);
        runtime->EndBatch();
        return c;
    }

    static float HorizontalSpeed(const Character& c) {
        const engine::Vector3 v = c._rigidbody->velocity();
        return engine::Vector3{v.x, 0, v.z}.magnitude();
    }

    Actions* actions = nullptr;
};

}  // namespace platform::character::testing
