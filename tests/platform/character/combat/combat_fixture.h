#pragma once
// A fresh runtime per test (one frame = one physics step of 0.02 s), touch input released, and
// stand-ins for the character chain: a controller with plain fields that records the commands it
// gets, and a damage receiver that records the hits it takes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "platform/character/controller_interface.h"
#include "platform/character/damage.h"
#include "platform/character/virtual_input.h"

namespace platform::character::testing {

class FakeController final : public engine::Behaviour, public IThirdPersonController {
public:
    bool dead = false, grounded = true, jumping = false, rolling = false, sliding = false, crouching = false,
         strafing = false, sprinting = false, ragdolled = false, customAction = false, lockMovement = false,
         lockStrafe = false, canRollAgain = false;
    float stamina = 100.0f, rollStamina = 25.0f;
    engine::Vector3 moveInput;
    engine::Vector3 lookDirection;
    engine::Transform* reference = nullptr;
    std::vector<std::string> commands;

    engine::GameObject& CharacterObject() const override { return gameObject(); }
    engine::Animator* CharacterAnimator() const override { return nullptr; }
    engine::Rigidbody* CharacterBody() const override { return nullptr; }
    bool IsDead() const override { return dead; }
    float CurrentHealth() const override { return dead ? 0.0f : 100.0f; }
    int MaxHealth() const override { return 100; }
    void ApplyDamage(Damage) override {}
    bool IsGrounded() const override { return grounded; }
    bool IsJumping() const override { return jumping; }
    bool IsRolling() const override { return rolling; }
    bool IsSliding() const override { return sliding; }
    bool IsCrouching() const override { return crouching; }
    bool IsStrafing() const override { return strafing; }
    bool IsSprinting() const override { return sprinting; }
    bool IsRagdolled() const override { return ragdolled; }
    bool InCustomAction() const override { return customAction; }
    bool LockMovement() const override { return lockMovement; }
    bool LockStrafe() const override { return lockStrafe; }
    LocomotionType Locomotion() const override { return LocomotionType::FreeWithStrafe; }
    float CurrentStamina() const override { return stamina; }
    float MaxStamina() const override { return 200; }
    float RollStamina() const override { return rollStamina; }
    bool CanRollAgain() const override { return canRollAgain; }
    engine::Vector3 MoveInput() const override { return moveInput; }
    void SetMoveInput(const engine::Vector3& input) override { moveInput = input; }
    void SetRotationReference(engine::Transform* t) override { reference = t; }
    void Sprint(bool value) override { sprinting = value; }
    void Crouch() override { commands.push_back("Crouch"); }
    void Strafe() override {
        strafing = !strafing;
        commands.push_back("Strafe");
    }
    void Jump() override { commands.push_back("Jump"); }
    void Roll() override { commands.push_back("Roll"); }
    void SetLookDirection(const engine::Vector3& d) override { lookDirection = d; }
};

class FakeReceiver final : public engine::Behaviour, public IDamageReceiver {
public:
    std::vector<Damage> hits;
    void TakeDamage(Damage damage) override { hits.push_back(damage); }
    int Total() const {
        int sum = 0;
        for (const Damage& d : hits) sum += d.damageValue;
        return sum;
    }
};

class CombatTest : public ::testing::Test {
protected:
    CombatTest() {
        engine::Logger::ClearCapture();
        engine::Physics::ResetSettings();
        VirtualInput::ReleaseAll();
    }
    ~CombatTest() override {
        engine::Physics::ResetSettings();
        engine::Time::Reset();
    }

    static engine::GameObject* Box(const std::string& name, const engine::Vector3& position,
                                   const engine::Vector3& size = {1, 2, 1}) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform().set_position(position);
        go->AddComponent<engine::BoxCollider>()->set_size(size);
        return go;
    }
    // A target that takes damage, standing on the ground at POSITION.
    static FakeReceiver* Target(const std::string& name, const engine::Vector3& position) {
        return Box(name, position)->AddComponent<FakeReceiver>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) runtime->Tick();
    }
    void Seconds(float s) { Frames(static_cast<int>(s / 0.02f + 0.5f)); }
    // A touch press held for one frame, then released.
    void Tap(const char* control) {
        VirtualInput::SetButton(control, true);
        Frames(1);
        VirtualInput::SetButton(control, false);
        Frames(1);
    }

    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / 50.0));
};

}  // namespace platform::character::testing
