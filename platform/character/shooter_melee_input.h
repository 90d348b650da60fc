#pragma once
// ShooterMeleeInput<Base>: the input chain's top package class — movement, melee and guns in one
// step. Base derives from MeleeCombatInput.
//
// One frame of InputHandle: the shared gate (see ThirdPersonInput); the movement steps; the melee
// steps, as the ShooterManager's permissions allow (see shooter_manager.h); then aim, shot,
// reload, camera side and scope. The weak attack and the shot share a button, as do block and
// aim: while a gun is in hand and would take the press (aiming, or hip-fire allowed), the gun
// gets it and the melee step does not.
//
// Aiming: the aim button held (or the manager's alwaysAiming) with a gun equipped. While the gun
// is in hand and aiming, the character strafes (turned on by aiming, turned back off when aiming
// ends if aiming turned it on) and faces the camera's aim point; shots go to
// tpCamera->AimPoint(range, damageLayer). A hip-fire shot goes straight ahead of the character and
// holds the strafing stance for hipfireAimTime seconds (aimTimming counts it down).
// Semi-automatic guns fire once per press: primaryShotCounter counts the rounds of the current
// press and resets on release. Charge weapons build PowerCharge while the button is held and fire
// on release.

#include <algorithm>
#include <string>

#include "engine/core/reflection.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "platform/character/aim_canvas.h"
#include "platform/character/generic_input.h"
#include "platform/character/shooter_input_interface.h"
#include "platform/character/shooter_manager.h"
#include "platform/character/shooter_weapon_interface.h"

namespace platform::character {

template <class Base>
class ShooterMeleeInput : public Base, public IShooterMeleeInput {
public:
    ShooterMeleeInput();  // out of line, so only the chain's one compiled copy builds it
    GenericInput aimInput{"mouse 1", "LeftTrigger", "Aim"};
    GenericInput shotInput{"mouse 0", "RightTrigger", "Shoot"};
    GenericInput reloadInput{"r", "joystick button 2", "Reload"};
    GenericInput switchCameraSideInput{"v", "joystick button 11", "CameraSide"};
    GenericInput scopeViewInput{"z", "joystick button 12", "Scope"};

    ShooterManager* shooterManager = nullptr;
    AimCanvas* aimCanvas = nullptr;
    bool isAimingByInput = false;
    bool isReloading = false;
    bool lockShooterInput = false;
    bool isUsingScopeView = false;
    float aimTimming = 0.0f;
    float hipfireAimTime = 0.5f;
    float chargeTime = 1.0f;  // seconds of holding for a full charge
    int primaryShotCounter = 0;
    std::string aimCameraState = "Aiming";

    void Start() override {
        Base::Start();
        if (!shooterManager) shooterManager = this->template GetComponent<ShooterManager>();
        if (!aimCanvas) aimCanvas = engine::FindObjectOfType<AimCanvas>();
    }

    void InputHandle() override {
        if (!this->CanReadInput()) {
            this->StopMoving();
            this->ReleaseMelee();
            StopAiming();
            return;
        }
        this->MoveInput();
        this->SprintInput();
        this->CrouchInput();
        this->StrafeInput();
        this->JumpInput();
        this->RollInput();
        if (!this->lockMeleeInput) {
            this->MeleeWeakAttackInput();
            this->MeleeStrongAttackInput();
            this->BlockingInput();
        } else {
            this->ReleaseMelee();
        }
        if (lockShooterInput || !shooterManager) {
            StopAiming();
            return;
        }
        AimInput();
        ShotInput();
        ReloadInput();
        SwitchCameraSideInput();
        ScopeViewInput();
    }

    // Melee goes through the gun permissions first.
    void MeleeWeakAttackInput() override {
        if (!MeleeAllowed(Melee::Weak) || GunTakesShotButton()) {
            if (this->meleeManager) this->isAttacking = this->meleeManager->IsAttacking();
            return;
        }
        Base::MeleeWeakAttackInput();
    }
    void MeleeStrongAttackInput() override {
        if (!MeleeAllowed(Melee::Strong)) {
            if (this->meleeManager) this->isAttacking = this->meleeManager->IsAttacking();
            return;
        }
        Base::MeleeStrongAttackInput();
    }
    void BlockingInput() override {
        if (!MeleeAllowed(Melee::Block) || (IsWeaponInHand() && aimInput.GetButton())) {
            if (this->isBlocking && this->meleeManager) this->meleeManager->SetBlocking(false);
            this->isBlocking = false;
            return;
        }
        Base::BlockingInput();
    }

    virtual void AimInput() {
        auto* c = this->cc;
        if (!c || !shooterManager) {
            isAimingByInput = false;
            if (aimCanvas) aimCanvas->SetActiveAim(false);
            return;
        }
        const bool wanted = aimInput.GetButton() || shooterManager->alwaysAiming;
        isAimingByInput = wanted && shooterManager->CurrentWeapon() && !c->IsRolling() && !c->InCustomAction() &&
                          !this->isAttacking;
        if (aimTimming > 0.0f) aimTimming = std::max(0.0f, aimTimming - engine::Time::deltaTime);
        const bool stance = IsWeaponInHand() && (IsAiming() || aimTimming > 0.0f);
        ToggleStrafeForAim(stance);
        if (stance && !c->IsSprinting()) FaceAimPoint();
        if (aimCanvas) aimCanvas->SetActiveAim(IsAiming());
    }

    virtual void ShotInput() {
        IShooterWeapon* weapon = IsWeaponInHand() ? shooterManager->rWeapon : nullptr;
        const bool held = shotInput.GetButton();
        if (!held) {
            const bool released = primaryShotCounter == 0 && weapon && weapon->IsChargeWeapon() &&
                                  weapon->PowerCharge() > 0.0f;
            if (released && CanFire()) Fire(*weapon);
            else if (weapon && weapon->IsChargeWeapon()) weapon->SetPowerCharge(0.0f);
            primaryShotCounter = 0;
            return;
        }
        if (!weapon || IsEquipping() || !CanFire()) return;
        if (weapon->IsChargeWeapon()) {
            if (primaryShotCounter == 0 && weapon->Ammo() > 0)
                weapon->SetPowerCharge(weapon->PowerCharge() + engine::Time::deltaTime / std::max(chargeTime, 0.01f));
            return;
        }
        if (!weapon->Automatic() && primaryShotCounter > 0) return;
        if (weapon->Ammo() <= 0) {  // one dry click per press, and the reload it starts
            if (primaryShotCounter == 0) shooterManager->Shoot(AimTarget(*weapon));
            ++primaryShotCounter;
            return;
        }
        Fire(*weapon);
    }

    virtual void ReloadInput() {
        if (reloadInput.GetButtonDown()) shooterManager->ReloadWeapon();
        isReloading = shooterManager->isReloadingWeapon;
    }

    virtual void SwitchCameraSideInput() {
        if (this->tpCamera && switchCameraSideInput.GetButtonDown())
            this->tpCamera->SwitchRight(!this->tpCamera->IsRightSide());
    }

    virtual void ScopeViewInput() {
        IShooterWeapon* weapon = IsWeaponInHand() ? shooterManager->rWeapon : nullptr;
        if (!weapon || !weapon->UseScope() || !IsAiming()) isUsingScopeView = false;
        else if (scopeViewInput.GetButtonDown()) isUsingScopeView = !isUsingScopeView;
        if (aimCanvas) aimCanvas->SetActiveScopeCamera(isUsingScopeView);
    }

    void UpdateCameraStates() override {
        if (!this->tpCamera || this->ignoreTpCamera) return;
        if (this->changeCameraState || !IsAiming()) {
            Base::UpdateCameraStates();
            return;
        }
        IShooterWeapon* weapon = shooterManager->rWeapon;
        std::string state = aimCameraState;
        if (weapon && !weapon->CustomAimCameraState().empty()) state = weapon->CustomAimCameraState();
        if (isUsingScopeView && weapon && !weapon->CustomScopeCameraState().empty())
            state = weapon->CustomScopeCameraState();
        this->ApplyCameraState(state, !isUsingScopeView);
    }

    virtual bool IsAiming() const { return isAimingByInput && IsWeaponInHand(); }
    bool IsWeaponInHand() const override { return shooterManager && shooterManager->IsWeaponInHand(); }
    virtual bool IsEquipping() const { return shooterManager && shooterManager->IsEquipping(); }

    // IShooterMeleeInput.
    ShooterManager* GetShooterManager() const override { return shooterManager; }
    IThirdPersonController* Controller() const override { return this->cc; }
    bool IsInputLocked() const override { return this->lockInput || lockShooterInput; }
    const GenericInput& AimButton() const override { return aimInput; }
    const GenericInput& ShotButton() const override { return shotInput; }
    const GenericInput& ReloadButton() const override { return reloadInput; }

    static void Reflect(engine::TypeBuilder<ShooterMeleeInput>& t) {
        t.template Base<Base>()
            .Field("shooterManager", &ShooterMeleeInput::shooterManager)
            .Field("aimCanvas", &ShooterMeleeInput::aimCanvas)
            .Field("isAimingByInput", &ShooterMeleeInput::isAimingByInput)
            .Field("isReloading", &ShooterMeleeInput::isReloading)
            .Field("lockShooterInput", &ShooterMeleeInput::lockShooterInput)
            .Field("isUsingScopeView", &ShooterMeleeInput::isUsingScopeView)
            .Field("aimTimming", &ShooterMeleeInput::aimTimming)
            .Field("hipfireAimTime", &ShooterMeleeInput::hipfireAimTime)
            .Field("primaryShotCounter", &ShooterMeleeInput::primaryShotCounter)
            .Field("aimCameraState", &ShooterMeleeInput::aimCameraState)
            .Property("IsAiming", [](ShooterMeleeInput& s) { return s.IsAiming(); })
            .Property("IsWeaponInHand", [](ShooterMeleeInput& s) { return s.IsWeaponInHand(); });
    }

protected:
    enum class Melee { Weak, Strong, Block };

    bool MeleeAllowed(Melee kind) const {
        if (!shooterManager || lockShooterInput) return true;
        const ShooterManager& m = *shooterManager;
        if (!IsWeaponInHand() && !shooterManager->CurrentWeapon()) return true;  // no gun: fists as they are
        if (!IsWeaponInHand()) {
            return kind == Melee::Weak     ? m.useMeleeWeakAttack_Holstered
                   : kind == Melee::Strong ? m.useMeleeStrongAttack_Holstered
                                           : m.useBlock_Holstered;
        }
        if (IsAiming() && !m.canUseMeleeWhileAiming) return false;
        return kind == Melee::Weak     ? m.useMeleeWeakAttack_Equipped
               : kind == Melee::Strong ? m.useMeleeStrongAttack_Equipped
                                       : m.useBlock_Equipped;
    }

    // With a gun in hand the shared button fires whenever a shot is possible.
    bool GunTakesShotButton() const {
        return IsWeaponInHand() && shooterManager && !lockShooterInput && (IsAiming() || shooterManager->hipfireShot);
    }

    bool CanFire() const {
        auto* c = this->cc;
        if (!shooterManager || !IsWeaponInHand() || IsEquipping()) return false;
        if (c->IsRolling() || c->InCustomAction() || this->isAttacking) return false;
        return IsAiming() || shooterManager->hipfireShot;
    }

    engine::Vector3 AimTarget(const IShooterWeapon& weapon) const {
        const float range = std::max(weapon.Range(), 0.0f);
        if (IsAiming() && this->tpCamera) return this->tpCamera->AimPoint(range, shooterManager->damageLayer);
        return weapon.MuzzlePosition() + this->transform().forward() * range;  // hip-fire: straight ahead
    }

    void Fire(IShooterWeapon& weapon) {
        const bool aiming = IsAiming();
        if (shooterManager->Shoot(AimTarget(weapon))) {
            ++primaryShotCounter;
            if (!aiming) aimTimming = hipfireAimTime;
        }
    }

    void FaceAimPoint() {
        engine::Vector3 to;
        if (this->tpCamera) {
            to = this->tpCamera->AimPoint(100.0f, shooterManager->damageLayer) - this->transform().position();
        } else {
            to = this->transform().forward();
        }
        to.y = 0.0f;
        if (to.sqrMagnitude() > 1e-6f) this->cc->SetLookDirection(to.normalized());
    }

    void ToggleStrafeForAim(bool aim) {
        auto* c = this->cc;
        if (aim && !c->IsStrafing() && !c->LockStrafe()) {
            c->Strafe();
            strafeByAim_ = true;
        } else if (!aim && strafeByAim_) {
            if (c->IsStrafing()) c->Strafe();
            strafeByAim_ = false;
        }
    }

    void StopAiming() {
        isAimingByInput = false;
        isUsingScopeView = false;
        aimTimming = 0.0f;
        if (this->cc) ToggleStrafeForAim(false);
        if (aimCanvas) {
            aimCanvas->SetActiveAim(false);
            aimCanvas->SetActiveScopeCamera(false);
        }
    }

private:
    bool strafeByAim_ = false;
};

template <class Base>
ShooterMeleeInput<Base>::ShooterMeleeInput() = default;

}  // namespace platform::character
