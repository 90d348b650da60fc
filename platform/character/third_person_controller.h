#pragma once
// ThirdPersonController: the top link of a character's chain and what the rest of the package
// sees of it (IThirdPersonController). Each frame it turns the input into a world move
// direction relative to the rotation reference (the camera, usually) and updates the animator;
// each physics step it runs the motor and turns the character: towards the move direction in
// free locomotion, towards the look direction while strafing.
//
// On death (health's onDead) the character stops for good: input cleared, movement locked, the
// death animation played; then either the ragdoll takes the body, or, without a Ragdoll, the
// capsule is switched off and the body made kinematic so it stays where it fell.

#include "engine/core/reflection.h"
#include "engine/core/transform.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "platform/character/controller_interface.h"
#include "platform/character/ragdoll.h"

namespace platform::character {

template <class Base>
class ThirdPersonController : public Base, public IThirdPersonController {
public:
    ThirdPersonController();  // out of line, so only the chain's one compiled copy builds it
    engine::Ref<engine::Transform> rotationReference;
    engine::Vector3 lookDirection{0, 0, 1};
    bool isAiming = false;  // faces the look direction like strafing

    void Start() override {
        Base::Start();
        if (!deathBound_) {
            deathBound_ = true;
            this->onDead.Add([this](engine::GameObject*) { OnDeath(); });
        }
    }

    void Update() override {
        Base::Update();
        if (this->isDead) {
            this->UpdateAnimator();
            return;
        }
        ControlLocomotionType();
        UpdateMoveDirection(rotationReference.Get());
        this->UpdateAnimator();
    }

    void FixedUpdate() override {
        Base::FixedUpdate();
        this->UpdateMotor();
        if (!this->isDead) ControlRotationType();
    }

    virtual void ControlLocomotionType() {
        if (this->lockStrafe) return;
        if (this->locomotionType == LocomotionType::OnlyStrafe) this->isStrafing = true;
        else if (this->locomotionType == LocomotionType::OnlyFree) this->isStrafing = false;
    }

    virtual void ControlRotationType() {
        if (this->lockRotation || this->customAction || this->isRolling || this->lockMovement) return;
        if (!this->isGrounded && !this->jumpAndRotate) return;
        if (this->isStrafing || isAiming) {
            this->RotateToDirection(lookDirection);
            return;
        }
        if (this->moveDirection.sqrMagnitude() > 0.01f) this->RotateToDirection(this->moveDirection);
    }

    // The input turned into a world direction: REFERENCE's flattened forward and right, or the
    // world axes without one.
    virtual void UpdateMoveDirection(engine::Transform* reference) {
        engine::Vector3 in = this->input;
        if (!std::isfinite(in.x) || !std::isfinite(in.z)) in = engine::Vector3::zero();
        engine::Vector3 forward = engine::Vector3::forward();
        engine::Vector3 right = engine::Vector3::right();
        if (reference) {
            const engine::Vector3 f = reference->forward();
            const engine::Vector3 flat{f.x, 0, f.z};
            if (flat.sqrMagnitude() > 1e-6f) {
                forward = flat.normalized();
                right = engine::Vector3::Cross(engine::Vector3::up(), forward);
            }
        }
        engine::Vector3 dir = right * in.x + forward * in.z;
        if (dir.sqrMagnitude() > 1) dir = dir.normalized();
        this->moveDirection = dir;
    }

    // IThirdPersonController.
    engine::GameObject& CharacterObject() const override { return this->gameObject(); }
    engine::Animator* CharacterAnimator() const override { return this->animator.Get(); }
    engine::Rigidbody* CharacterBody() const override { return this->_rigidbody; }
    bool IsDead() const override { return this->isDead; }
    float CurrentHealth() const override { return this->currentHealth; }
    int MaxHealth() const override { return this->maxHealth; }
    void ApplyDamage(Damage damage) override { this->TakeDamage(damage); }
    bool IsGrounded() const override { return this->isGrounded; }
    bool IsJumping() const override { return this->isJumping; }
    bool IsRolling() const override { return this->isRolling; }
    bool IsSliding() const override { return this->isSliding; }
    bool IsCrouching() const override { return this->isCrouching; }
    bool IsStrafing() const override { return this->isStrafing; }
    bool IsSprinting() const override { return this->isSprinting; }
    bool IsRagdolled() const override { return this->ragdolled; }
    bool InCustomAction() const override { return this->customAction; }
    bool LockMovement() const override { return this->lockMovement; }
    bool LockStrafe() const override { return this->lockStrafe; }
    LocomotionType Locomotion() const override { return this->locomotionType; }
    float CurrentStamina() const override { return this->currentStamina; }
    float MaxStamina() const override { return this->maxStamina; }
    float RollStamina() const override { return this->rollStamina; }
    bool CanRollAgain() const override { return Base::CanRollAgain(); }
    engine::Vector3 MoveInput() const override { return this->input; }
    void SetMoveInput(const engine::Vector3& value) override {
        auto clamp = [](float v) { return std::isfinite(v) ? engine::Mathf::Clamp(v, -1.0f, 1.0f) : 0.0f; };
        this->input = {clamp(value.x), 0, clamp(value.z)};
    }
    void SetRotationReference(engine::Transform* reference) override { rotationReference = reference; }
    void Sprint(bool value) override { Base::Sprint(value); }
    void Crouch() override { Base::Crouch(); }
    void Strafe() override { Base::Strafe(); }
    void Jump() override { Base::Jump(); }
    void Roll() override { Base::Roll(); }
    void SetLookDirection(const engine::Vector3& direction) override {
        if (std::isfinite(direction.x) && std::isfinite(direction.z) && direction.sqrMagnitude() > 1e-6f)
            lookDirection = direction;
    }

    static void Reflect(engine::TypeBuilder<ThirdPersonController>& t) {
        t.template Base<Base>();
        t.Field("rotationReference", &ThirdPersonController::rotationReference)
            .Field("isAiming", &ThirdPersonController::isAiming);
    }

protected:
    virtual void OnDeath() {
        this->input = engine::Vector3::zero();
        this->moveDirection = engine::Vector3::zero();
        this->lockMovement = true;
        this->isSprinting = false;
        this->isRolling = false;
        if (engine::Rigidbody* body = this->_rigidbody) {
            const engine::Vector3 v = body->velocity();
            body->set_velocity({0, v.y, 0});
        }
        this->DeadAnimation();
        const bool ragdoll = this->ragdollOnDeath && this->gameObject().template GetComponentInChildren<Ragdoll>(true);
        if (!ragdoll) {
            if (this->_capsuleCollider) this->_capsuleCollider->set_enabled(false);
            if (this->_rigidbody) {
                this->_rigidbody->set_velocity(engine::Vector3::zero());
                this->_rigidbody->set_isKinematic(true);
            }
        }
    }

private:
    bool deathBound_ = false;
};

template <class Base>
ThirdPersonController<Base>::ThirdPersonController() = default;

}  // namespace platform::character
