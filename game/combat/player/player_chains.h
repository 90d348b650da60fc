#pragma once
// The game's layers inside the character package's class chains, composed here in chain order.
// Each package class takes its base as a template parameter; each layer of ours derives from the
// package class below it and is the base of the package class above it, so the package's upper
// layers inherit what we change. Only the declarations live here (one place to read a chain);
// each layer's behaviour is in its own .cpp file.
//
//   Character: HealthController, krHealthController, CharacterBase, krCharacter, ThirdPersonMotor,
//              krThirdPersonMotor, ThirdPersonAnimator, krThirdPersonAnimator,
//              ThirdPersonController, krThirdPersonController
//   Input:     ThirdPersonInput, krThirdPersonInput, MeleeCombatInput, krMeleeCombatInput,
//              ShooterMeleeInput, krShooterMeleeInput
//   Actions:   GenericActionListener, krGenericAction, LadderActionListener, krLadderAction;
//              TriggerLadderAction, krTriggerLadderAction
//   Weapons:   SimpleHolder, krSimpleHolder; ShooterWeapon, krShooterWeapon;
//              DrawHideShooterWeapons, krDrawHideShooterWeapons
//   Camera:    ThirdPersonCamera, krThirdPersonCamera
//
// The AI chains share the first three entries of the character chain (up to CharacterBase over
// krHealthController), declared here as krAICharacterBase.

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "platform/character/chain_instantiation.h"
#include "platform/character/character_base.h"
#include "platform/character/draw_hide_shooter_weapons.h"
#include "platform/character/generic_action.h"
#include "platform/character/health_controller.h"
#include "platform/character/ladder_action.h"
#include "platform/character/melee_combat_input.h"
#include "platform/character/shooter_melee_input.h"
#include "platform/character/shooter_weapon.h"
#include "platform/character/simple_holder.h"
#include "platform/character/third_person_animator.h"
#include "platform/character/third_person_camera.h"
#include "platform/character/third_person_controller.h"
#include "platform/character/third_person_input.h"
#include "platform/character/third_person_motor.h"

namespace game {

class LockOnState;

// ---- Character chain ----------------------------------------------------------------------

// Every character's health, player and AI: tells listeners when the maximum health changes.
class krHealthController : public platform::character::HealthController<engine::Behaviour> {
public:
    engine::Event<float> onChangeMaxHealth;

    void ChangeMaxHealth(int value) override;
    static void Reflect(engine::TypeBuilder<krHealthController>& t);
};

// Exists so that the package's motor derives from a class of ours.
class krCharacter : public platform::character::CharacterBase<krHealthController> {
public:
    static void Reflect(engine::TypeBuilder<krCharacter>& t);
};

// The AI chains start from here.
using krAICharacterBase = krCharacter;

class krThirdPersonMotor : public platform::character::ThirdPersonMotor<krCharacter> {
public:
    using Base = platform::character::ThirdPersonMotor<krCharacter>;

    // The lock-on component on the same object, found when the motor starts; may stay empty, and
    // reads empty once that component is destroyed.
    LockOnState* hoxLockOn() const;

    bool IsLockOnAvailable() const;
    bool IsLockOnHasTarget() const;
    bool JumpFwdCondition() const;

    void Start() override;
    void AirControl() override;
    void CheckGround() override;
    void ControlCapsuleHeight() override;
    void ResetStamina();
    using Base::RotateToDirection;
    void RotateToDirection(const engine::Vector3& direction, bool immediate) override;
    bool CanExitCrouch(bool checkByForce) override;
    void HOXCheckFallDamage(float fallMinHeight, float fallMinVerticalVelocity);

    static void Reflect(engine::TypeBuilder<krThirdPersonMotor>& t);

private:
    LockOnState* lockOn_ = nullptr;
    engine::Ref<engine::Object> lockOnHandle_;  // tells whether lockOn_ still lives
};

struct krThirdPersonMotorExtension {
    // A new record with the speed settings of SOURCE; the remembered defaults stay a new record's.
    static platform::character::MovementSpeed DeepCopyMovementSpeed(const platform::character::MovementSpeed& source);

    // By name the source is a motor's speed set ("free" or "strafe") and the copy reads as a list of
    // its fields in declaration order, the remembered defaults last.
    static void Reflect(engine::TypeBuilder<krThirdPersonMotorExtension>& t);
};

class krThirdPersonAnimator : public platform::character::ThirdPersonAnimator<krThirdPersonMotor> {
public:
    using Base = platform::character::ThirdPersonAnimator<krThirdPersonMotor>;

    void OnEnable() override;
    void ResetInputAnimatorParameters() override;
    void DeadAnimation() override;

    static void Reflect(engine::TypeBuilder<krThirdPersonAnimator>& t);
};

class krThirdPersonController : public platform::character::ThirdPersonController<krThirdPersonAnimator> {
public:
    bool ignoreFalling = false;
    bool lockGravity = false;

    bool IgnoreFalling() const { return ignoreFalling; }
    void SetIgnoreFalling(bool value);
    bool LockGravity() const { return lockGravity; }
    void SetLockGravity(bool value);
    void EnableGravity();
    void DisableGravity();

    static void Reflect(engine::TypeBuilder<krThirdPersonController>& t);
};

// ---- Input chain --------------------------------------------------------------------------

class krThirdPersonInput : public platform::character::ThirdPersonInput<engine::Behaviour> {
public:
    using Base = platform::character::ThirdPersonInput<engine::Behaviour>;

    void JumpInput() override;
    bool RollConditions() override;

    static void Reflect(engine::TypeBuilder<krThirdPersonInput>& t);
};

class krMeleeCombatInput : public platform::character::MeleeCombatInput<krThirdPersonInput> {
public:
    using Base = platform::character::MeleeCombatInput<krThirdPersonInput>;

    bool LockMeleeInput() const { return lockMeleeInput; }

    void InputHandle() override;
    bool MeleeAttackConditions() override;

    static void Reflect(engine::TypeBuilder<krMeleeCombatInput>& t);

protected:
    // Movement, sprint, crouch, strafe, jump and roll, in that order, unless ragdolled or locked.
    void LocomotionInputs();
};

class krShooterMeleeInput : public platform::character::ShooterMeleeInput<krMeleeCombatInput> {
public:
    using Base = platform::character::ShooterMeleeInput<krMeleeCombatInput>;

    bool LockShooterInput() const { return lockShooterInput; }

    void InputHandle() override;
    void ReloadInput() override;
    void UpdateCameraStates() override;

    static void Reflect(engine::TypeBuilder<krShooterMeleeInput>& t);

private:
    // R pressed while the gun was holstered or still coming out: the reload waits for the hand.
    bool reloadAsked_ = false;

    void MeleeWhileHolstered();
    void MeleeWithGunInHand();
    void CancelAiming();
    void StopBlocking();
};

// ---- Actions ------------------------------------------------------------------------------

class krGenericAction : public platform::character::GenericActionListener<engine::Behaviour> {
public:
    using Base = platform::character::GenericActionListener<engine::Behaviour>;

    void CheckForTriggerAction() override;

    static void Reflect(engine::TypeBuilder<krGenericAction>& t);
};

class krLadderAction : public platform::character::LadderActionListener<krGenericAction> {
public:
    using Base = platform::character::LadderActionListener<krGenericAction>;

    // The ladder can only be entered from the ground.
    bool useOnlyOnGrounded = false;

    void EnterLadderInput() override;
    void TriggerEnterLadder() override;

    static void Reflect(engine::TypeBuilder<krLadderAction>& t);
};

class krTriggerLadderAction : public platform::character::TriggerLadderAction<engine::Behaviour> {
public:
    bool isStaticEnterMatchTarget = true;
    float enterMatchTargetYOffset = 0.1f;  // metres above the character's feet

    static void Reflect(engine::TypeBuilder<krTriggerLadderAction>& t);
};

// ---- Weapons ------------------------------------------------------------------------------

// The holster and the drawn weapon are opposites: the holstered mesh hides while the weapon is out.
class krSimpleHolder : public platform::character::SimpleHolder<engine::Behaviour> {
public:
    using Base = platform::character::SimpleHolder<engine::Behaviour>;

    bool equipOnStart = true;

    void Start() override;
    void EquipWeaponImmediatly() override;
    void UnequipWeaponImmediatly() override;
    void SetActiveHolder(bool active) override;
    void SetActiveWeapon(bool active) override;

    static void Reflect(engine::TypeBuilder<krSimpleHolder>& t);
};

// Arm IK per locomotion style while crawling or flying: data for the shooter's arm IK.
class krShooterWeapon : public platform::character::ShooterWeapon<engine::Behaviour> {
public:
    bool useIkOnCrawlingIdle = true;
    bool useIkOnCrawlingFree = true;
    bool useIkOnCrawlingStrafe = true;
    bool useIkOnFlyingIdle = true;
    bool useIkOnFlyingFree = true;
    bool useIkOnFlyingStrafe = true;

    static void Reflect(engine::TypeBuilder<krShooterWeapon>& t);
};

class krDrawHideShooterWeapons : public platform::character::DrawHideShooterWeapons<engine::Behaviour> {
public:
    bool DrawShooterWeaponImmediateConditions() override;

    static void Reflect(engine::TypeBuilder<krDrawHideShooterWeapons>& t);
};

// ---- Camera -------------------------------------------------------------------------------

class krThirdPersonCamera : public platform::character::ThirdPersonCamera<engine::Behaviour> {
public:
    static inline engine::Ref<krThirdPersonCamera> _instance;

    // The stored camera; when none is stored (or it was destroyed), the scene's, stored for next time.
    static krThirdPersonCamera* Instance();

    static void Reflect(engine::TypeBuilder<krThirdPersonCamera>& t);
};

}  // namespace game

// In unoptimised builds each package class of the chains above is compiled once, in the source file
// of the layer of ours that derives from it (the comment names it); everywhere else it is only
// referred to, so a file that includes this header does not compile the whole chain again
// (platform/character/chain_instantiation.h says why optimised builds do not).
#if NS_CHAINS_COMPILED_ONCE
extern template class platform::character::CharacterBase<game::krHealthController>;  // kr_health_controller.cpp
extern template class platform::character::ThirdPersonMotor<game::krCharacter>;      // kr_third_person_motor.cpp
extern template class platform::character::ThirdPersonAnimator<
    game::krThirdPersonMotor>;  // kr_third_person_animator.cpp
extern template class platform::character::ThirdPersonController<
    game::krThirdPersonAnimator>;  // kr_third_person_controller.cpp
extern template class platform::character::MeleeCombatInput<game::krThirdPersonInput>;   // kr_melee_combat_input.cpp
extern template class platform::character::ShooterMeleeInput<game::krMeleeCombatInput>;  // kr_shooter_melee_input.cpp
extern template class platform::character::LadderActionListener<game::krGenericAction>;  // kr_ladder_action.cpp
#endif
