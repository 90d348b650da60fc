#pragma once
// IThirdPersonController: what the rest of the package (inputs, camera, weapons, actions, AI
// senses) sees of a character's controller chain, whatever game layers sit inside that chain.
// The chain's top class, ThirdPersonController<Base>, implements it; other components reach it
// with GetComponent<IThirdPersonController>(). Plain state reads and the commands an input
// issues; everything else stays on the concrete chain.

#include "engine/math/vector3.h"
#include "platform/character/damage.h"

namespace engine {
class GameObject;
class Transform;
class Animator;
class Rigidbody;
}  // namespace engine

namespace platform::character {

enum class LocomotionType { FreeWithStrafe, OnlyStrafe, OnlyFree };

class IThirdPersonController {
public:
    virtual ~IThirdPersonController() = default;

    virtual engine::GameObject& CharacterObject() const = 0;
    virtual engine::Animator* CharacterAnimator() const = 0;
    virtual engine::Rigidbody* CharacterBody() const = 0;

    // Health.
    virtual bool IsDead() const = 0;
    virtual float CurrentHealth() const = 0;
    virtual int MaxHealth() const = 0;
    virtual void ApplyDamage(Damage damage) = 0;  // the character's full take-damage path

    // Locomotion state, as of the last step.
    virtual bool IsGrounded() const = 0;
    virtual bool IsJumping() const = 0;
    virtual bool IsRolling() const = 0;
    virtual bool IsSliding() const = 0;
    virtual bool IsCrouching() const = 0;
    virtual bool IsStrafing() const = 0;
    virtual bool IsSprinting() const = 0;
    virtual bool IsRagdolled() const = 0;
    virtual bool InCustomAction() const = 0;  // ladder, generic action, scripted move
    virtual bool LockMovement() const = 0;
    virtual bool LockStrafe() const = 0;
    virtual LocomotionType Locomotion() const = 0;
    virtual float CurrentStamina() const = 0;
    virtual float MaxStamina() const = 0;
    virtual float RollStamina() const = 0;
    virtual bool CanRollAgain() const = 0;          // a running roll has gone far enough to chain another
    virtual engine::Vector3 MoveInput() const = 0;  // x right, z forward, each in [-1, 1]

    // Commands from an input layer. SetMoveInput is relative to the camera or reference transform
    // the controller is given (SetRotationReference); without one, to world axes.
    virtual void SetMoveInput(const engine::Vector3& input) = 0;
    virtual void SetRotationReference(engine::Transform* reference) = 0;
    virtual void Sprint(bool value) = 0;
    virtual void Crouch() = 0;  // toggles, standing up only with head room
    virtual void Strafe() = 0;  // toggles strafing
    virtual void Jump() = 0;    // when the jump conditions hold
    virtual void Roll() = 0;    // starts a roll (callers check their roll conditions first)
    virtual void SetLookDirection(const engine::Vector3& direction) = 0;  // faces it while strafing/aiming
};

}  // namespace platform::character
