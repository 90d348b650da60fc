#pragma once
// A fresh runtime per test (50 Hz frames, so one frame is one physics step) with a 40 m box of
// ground whose top is y = 0, and a way to make the package's character: a 1.8 m capsule on a
// dynamic body, a humanoid rig with the package's animator controller, the full character chain
// and the action chain.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/humanoid_rig.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input_system.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "platform/character/character_animator_controller.h"
#include "platform/character/character_base.h"
#include "platform/character/character_layers.h"
#include "platform/character/generic_action.h"
#include "platform/character/health_controller.h"
#include "platform/character/ladder_action.h"
#include "platform/character/third_person_animator.h"
#include "platform/character/third_person_controller.h"
#include "platform/character/third_person_motor.h"

namespace platform::character::testing {

using Character = ThirdPersonController<
    ThirdPersonAnimator<ThirdPersonMotor<CharacterBase<HealthController<engine::Behaviour>>>>>;
using Actions = LadderActionListener<GenericActionListener<engine::Behaviour>>;
using Ladder = TriggerLadderAction<engine::Behaviour>;

class CharacterScene : public ::testing::Test {
protected:
    CharacterScene() {
        engine::Logger::ClearCapture();
        engine::Physics::ResetSettings();
        engine::InputSystem::Reset();
        RegisterCharacterLayers();
        // The window feeds input each frame in play; here the fixture does.
        runtime->AddPhaseHook(engine::FramePhase::FrameStart, [] { engine::InputSystem::BeginFrame(); });
        Box("Ground", {0, -0.5f, 0}, {40, 1, 40});
    }
    ~CharacterScene() override {
        engine::InputSystem::Reset();
        engine::Physics::ResetSettings();
        runtime.reset();
        engine::Time::Reset();
    }

    static engine::GameObject* Box(const std::string& name, const engine::Vector3& position,
                                   const engine::Vector3& size) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().set_position(position);
        go->AddComponent<engine::BoxCollider>()->set_size(size);
        return go;
    }

    // A character standing at FEET. EXTRA adds components (Ragdoll, Parachute) after the chain.
    template <class... Extra>
    Character* MakeCharacter(const engine::Vector3& feet) {
        runtime->BeginBatch();
        engine::GameObject* go = engine::GameObject::Create("Player");
        go->set_layer(kPlayerLayer);
        go->set_tag("Player");
        go->transform().set_position(feet);
        go->AddComponent<engine::Rigidbody>();
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->set_radius(0.3f);
        capsule->set_height(1.8f);
        capsule->set_center({0, 0.9f, 0});
        engine::HumanoidRig rig = engine::HumanoidRig::Build(go->transform(), 1.8f);
        auto* animator = go->AddComponent<engine::Animator>();
        animator->SetRig(rig);
        animator->set_runtimeAnimatorController(BuildCharacterAnimatorController());
        Character* c = go->AddComponent<Character>();
        actions = go->AddComponent<Actions>();
        (go->AddComponent<Extra>(), ...);
        runtime->EndBatch();
        return c;
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) runtime->Tick();
    }
    // Steps until DONE holds or LIMIT steps have passed; whether it held.
    template <class F>
    bool StepUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            runtime->Tick();
            if (done()) return true;
        }
        return false;
    }
    void Press(engine::KeyCode key) {
        engine::InputSystem::Key(key, true);
        runtime->Tick();
        engine::InputSystem::Key(key, false);
        runtime->Tick();
    }
    static float HorizontalSpeed(const Character& c) {
        const engine::Vector3 v = c._rigidbody->velocity();
        return engine::Vector3{v.x, 0, v.z}.magnitude();
    }

    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / 50.0));
    Actions* actions = nullptr;
};

}  // namespace platform::character::testing
