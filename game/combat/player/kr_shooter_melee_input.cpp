#include <string>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "game/combat/player/player_chains.h"
#include "platform/character/aim_canvas.h"
#include "platform/character/chain_instantiation.h"
#include "platform/character/melee_manager.h"
#include "platform/character/shooter_manager.h"
#include "platform/character/shooter_weapon.h"

// The package class below this layer, compiled here once (the chain header declares it extern).
#if NS_CHAINS_COMPILED_ONCE
template class platform::character::ShooterMeleeInput<game::krMeleeCombatInput>;
#endif

namespace game {
namespace {

bool Has(const std::string& s) { return !s.empty(); }

}  // namespace

// Blocking off for the input and for the fists or weapon it drives, so the two never disagree.
void krShooterMeleeInput::StopBlocking() {
    isBlocking = false;
    if (meleeManager) meleeManager->SetBlocking(false);
}

void krShooterMeleeInput::InputHandle() {
    if (!cc || cc->IsDead()) {
        AimInput();
        return;
    }
    LocomotionInputs();
    MeleeWhileHolstered();

    if (LockShooterInput() || !shooterManager || !shooterManager->CurrentWeapon()) {
        reloadAsked_ = false;
        isAimingByInput = false;
        aimTimming = 0;
        if (aimCanvas) {
            aimCanvas->SetActiveAim(false);
            aimCanvas->SetActiveScopeCamera(false);
        }
        return;
    }
    MeleeWithGunInHand();
    // A press is kept while the gun is drawn for it (the draw-hide component draws it on R).
    if (reloadInput.GetButtonDown()) reloadAsked_ = true;

    if (IsWeaponInHand() && !IsEquipping()) {
        AimInput();
        ShotInput();
        ReloadInput();
        SwitchCameraSideInput();
        ScopeViewInput();
        return;
    }
    if (IsAiming()) CancelAiming();
}

// The reload asked for, now the gun is in hand; one that cannot start (a full clip, an empty
// reserve) is dropped rather than kept to fire later by surprise.
void krShooterMeleeInput::ReloadInput() {
    if (reloadAsked_) shooterManager->ReloadWeapon();
    reloadAsked_ = false;
    isReloading = shooterManager->isReloadingWeapon;
}

// Fists (or a melee weapon) while the gun is holstered, each move as the shooter allows it.
void krShooterMeleeInput::MeleeWhileHolstered() {
    if (!MeleeAttackConditions() || IsAiming() || isReloading || LockMeleeInput() || IsWeaponInHand()) return;
    const bool noGun = !shooterManager || !shooterManager->CurrentWeapon();
    if (noGun || shooterManager->useMeleeWeakAttack_Holstered) MeleeWeakAttackInput();
    if (noGun || shooterManager->useMeleeStrongAttack_Holstered) MeleeStrongAttackInput();
    if (noGun || shooterManager->useBlock_Holstered) BlockingInput();
    else StopBlocking();
}

void krShooterMeleeInput::MeleeWithGunInHand() {
    if (MeleeAttackConditions() && (!IsAiming() || shooterManager->canUseMeleeWhileAiming)) {
        if (shooterManager->useMeleeWeakAttack_Equipped) MeleeWeakAttackInput();
        if (shooterManager->useMeleeStrongAttack_Equipped) MeleeStrongAttackInput();
        if (shooterManager->useBlock_Equipped) BlockingInput();
        else StopBlocking();
    } else {
        isBlocking = false;
    }
}

// The gun left the hand (holstered, mid-draw) while the player was aiming.
void krShooterMeleeInput::CancelAiming() {
    isAimingByInput = false;
    aimTimming = 0;
    if (cc->IsStrafing() && !cc->LockStrafe() && cc->Locomotion() != platform::character::LocomotionType::OnlyStrafe)
        cc->Strafe();
    if (aimCanvas) {
        aimCanvas->SetActiveAim(false);
        aimCanvas->SetActiveScopeCamera(false);
    }
    platform::character::IShooterWeapon* current = shooterManager->CurrentWeapon();
    if (current && current->IsChargeWeapon() && current->PowerCharge() != 0 && IsWeaponInHand() &&
        shooterManager->rWeapon)
        shooterManager->rWeapon->SetPowerCharge(0);
    primaryShotCounter = 0;
}

void krShooterMeleeInput::UpdateCameraStates() {
    if (ignoreTpCamera) return;
    if (!tpCamera) {
        tpCamera = engine::FindObjectOfType<platform::character::IThirdPersonCamera>();
        if (!tpCamera) return;
        tpCamera->SetMainTarget(&transform());
        tpCamera->Init();
    }
    // Only a change asks the camera: asking again every frame would restart its blend and undo the
    // player's zoom.
    if (changeCameraState) {
        if (tpCamera->CurrentStateName() != customCameraState)
            tpCamera->ChangeState(customCameraState, customlookAtPoint, true);
        return;
    }
    const bool aiming = IsAiming();
    const bool crouching = cc && cc->IsCrouching();
    std::string state = "Default";
    // The fallen body is watched from further back and above, whatever was held when she fell.
    if (cc && (cc->IsDead() || cc->IsRagdolled())) {
        state = "Dead";
    } else if (crouching && !aiming) {
        state = "Crouch";
    } else if (cc && cc->IsStrafing() && !aiming) {
        state = "Strafing";
    } else if (aiming && IsWeaponInHand()) {
        const platform::character::IShooterWeapon* gun = shooterManager ? shooterManager->rWeapon : nullptr;
        const std::string fallback = crouching ? "CrouchingAiming" : "Aiming";
        if (isUsingScopeView)
            state = gun && Has(gun->CustomScopeCameraState()) ? gun->CustomScopeCameraState() : fallback;
        else state = gun && Has(gun->CustomAimCameraState()) ? gun->CustomAimCameraState() : fallback;
    }
    if (tpCamera->CurrentStateName() != state) tpCamera->ChangeState(state, true);
}

void krShooterMeleeInput::Reflect(engine::TypeBuilder<krShooterMeleeInput>& t) {
    t.Base<Base>()
        .Property("LockShooterInput", [](krShooterMeleeInput& i) { return i.LockShooterInput(); })
        .Operation("InputHandle", &krShooterMeleeInput::InputHandle)
        .Operation("UpdateCameraStates", &krShooterMeleeInput::UpdateCameraStates);
}

}  // namespace game
