#pragma once
// The scene every character test starts from: a fresh runtime on the simulated clock at 50 Hz (so
// one frame is one physics step of 0.02 s), the input system fed each frame as the window does in
// play, touch controls released, physics settings at their defaults and the package's layers
// named. Helpers build what the character fixtures all place: the 40 m ground block whose top is
// y = 0, solid boxes, and the 1.8 m character capsule with its humanoid rig and animator.
//
// Invariants: nothing a test changes in the input system, touch controls or physics settings
// outlives it; the runtime (and with it every object the test made) is gone before the clock's
// time is reset.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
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
#include "platform/character/character_layers.h"
#include "platform/character/virtual_input.h"

namespace platform::character::testing {

class CharacterSceneTest : public ::testing::Test {
protected:
    static constexpr float kFrameSeconds = 0.02f;
    static constexpr float kCapsuleRadius = 0.3f;
    static constexpr float kCapsuleHeight = 1.8f;

    CharacterSceneTest() {
        engine::Logger::ClearCapture();
        engine::Physics::ResetSettings();
        engine::InputSystem::Reset();
        VirtualInput::ReleaseAll();
        RegisterCharacterLayers();
        runtime->AddPhaseHook(engine::FramePhase::FrameStart, [] { engine::InputSystem::BeginFrame(); });
    }
    ~CharacterSceneTest() override {
        VirtualInput::ReleaseAll();
        engine::InputSystem::Reset();
        engine::Physics::ResetSettings();
        runtime.reset();
        engine::Time::Reset();
    }

    // A solid box centred at POSITION.
    static engine::GameObject* Box(const std::string& name, const engine::Vector3& position,
                                   const engine::Vector3& size = {1, 2, 1}) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().set_position(position);
        go->AddComponent<engine::BoxCollider>()->set_size(size);
        return go;
    }
    // 40 x 40 m of ground, 1 m thick, its top at y = 0.
    static engine::GameObject* Ground() { return Box("Ground", {0, -0.5f, 0}, {40, 1, 40}); }

    // A standing character's collider: a capsule from the feet at FEET up to 1.8 m, on a dynamic
    // Rigidbody when BODY (added first, as the scenes do).
    static engine::GameObject* CapsuleObject(const std::string& name, const std::string& tag, int layer,
                                             const engine::Vector3& feet, bool body) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->set_layer(layer);
        go->set_tag(tag);
        go->transform().set_position(feet);
        if (body) go->AddComponent<engine::Rigidbody>();
        auto* capsule = go->AddComponent<engine::CapsuleCollider>();
        capsule->set_radius(kCapsuleRadius);
        capsule->set_height(kCapsuleHeight);
        capsule->set_center({0, kCapsuleHeight * 0.5f, 0});
        return go;
    }
    // A 1.8 m humanoid rig under GO and an Animator posing it with CONTROLLER.
    static engine::Animator* AddHumanoidAnimator(engine::GameObject& go,
                                                 std::shared_ptr<engine::AnimatorController> controller) {
        engine::HumanoidRig rig = engine::HumanoidRig::Build(go.transform(), kCapsuleHeight);
        auto* animator = go.AddComponent<engine::Animator>();
        animator->SetRig(rig);
        animator->set_runtimeAnimatorController(std::move(controller));
        return animator;
    }

    void Steps(int n) {
        for (int i = 0; i < n; ++i) runtime->Tick();
    }
    void Seconds(float s) { Steps(static_cast<int>(s / kFrameSeconds + 0.5f)); }
    // Steps until DONE holds or LIMIT steps have passed; whether it held.
    template <class F>
    bool StepUntil(F done, int limit) {
        for (int i = 0; i < limit; ++i) {
            runtime->Tick();
            if (done()) return true;
        }
        return false;
    }

    // A key held for one frame, then let go over the next.
    void Press(engine::KeyCode key) {
        engine::InputSystem::Key(key, true);
        runtime->Tick();
        engine::InputSystem::Key(key, false);
        runtime->Tick();
    }
    // A touch control held for one frame, then let go over the next.
    void Tap(const char* control) {
        VirtualInput::SetButton(control, true);
        runtime->Tick();
        VirtualInput::SetButton(control, false);
        runtime->Tick();
    }
    static void Hold(const char* control, bool down) { VirtualInput::SetButton(control, down); }

    // How many captured log lines contain TEXT.
    static int LogCount(const std::string& text) {
        int n = 0;
        for (const engine::LogLine& line : engine::Logger::Captured()) n += line.text.find(text) != std::string::npos;
        return n;
    }
    static bool Logged(const std::string& text) { return LogCount(text) > 0; }

    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / 50.0));
};

}  // namespace platform::character::testing
