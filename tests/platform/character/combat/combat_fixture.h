/*
 * Lets combat tests run input and damage code without a full character. A test sets the public
 * fields of the fake controller, the code under test reads them through the controller interface,
 * and its calls come back as changed fields or recorded commands. Nothing is simulated in between:
 * a recorded jump does not take the character off the ground. The fake receiver likewise only
 * collects hits, and the fixture places such receivers in the scene as targets.
 */
#pragma once
// The shared character scene (tests/support/character_scene.h), without ground, and stand-ins for
// the character chain: a controller with plain fields that records the commands it gets, and a
// damage receiver that records the hits it takes.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "platform/character/controller_interface.h"
#include "platform/character/damage.h"
#include "tests/support/character_scene.h"

namespace platform::character::testing {

class FakeController final : public engine::Behaviour, public IThirdPersonController {
public:
    // The defaults describe a living character standing on the ground with nothing going on, so a
    // test changes only the condition it is about.
    bool dead = false, grounded = true, jumping = false, rolling = false, sliding = false, crouching = false,
         strafing = false, sprinting = false, ragdolled = false, customAction = false, lockMovement = false,
         lockStrafe = false, canRollAgain = false;
    // A roll costs 25 here, so the default 100 is enough for one and a test sets less than 25 to
    // forbid it.
    float stamina = 100.0f, rollStamina = 25.0f;
    engine::Vector3 moveInput;
    engine::Vector3 lookDirection;
    engine::Transform* reference = nullptr;
    // Keeps crouch, strafe, jump and roll calls in order, repeats included, until a test clears
    // it. Move input, sprint and look direction overwrite their fields instead, so only the latest
    // value can be seen.
    std::vector<std::string> commands;

    engine::GameObject& CharacterObject() const override { return gameObject(); }
    // Code driven through this fake gets neither an animator nor a body and has to work without
    // them.
    engine::Animator* CharacterAnimator() const override { return nullptr; }
    engine::Rigidbody* CharacterBody() const override { return nullptr; }
    bool IsDead() const override { return dead; }
    float CurrentHealth() const override { return dead ? 0.0f : 100.0f; }
    int MaxHealth() const override { return 100; }
    // Damage sent to the controller is dropped and health depends on the dead flag alone; use
    // FakeReceiver to check hits.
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
    // Flips the field as well as recording the call, so two calls end where they began and a test
    // can see whether aiming put strafing back.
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
    // No health is taken off, so every later hit is recorded too.
    void TakeDamage(Damage damage) override { hits.push_back(damage); }
    // Hits of 10 and 15 give 25, and no hits give 0.
    int Total() const {
        int sum = 0;
        for (const Damage& d : hits) sum += d.damageValue;
        return sum;
    }
};

class CombatTest : public CharacterSceneTest {
protected:
    // A target that takes damage, standing on the ground at POSITION.
    static FakeReceiver* Target(const std::string& name, const engine::Vector3& position) {
        return Box(name, position)->AddComponent<FakeReceiver>();
    }
};

}  // namespace platform::character::testing
