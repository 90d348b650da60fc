/*
 * Drives the animator side of an armed AI and decides whether it may aim. CheckCanAiming sets
 * canAiming, which UpdateShooterAnimator passes to the animator; in return UpdateShooterAnimator
 * derives IsReloading from state tags, and CheckCanAiming refuses to aim while it is set. The
 * shooting frequency pair swaps the firing time ranges and puts them back.
 */
#include <algorithm>

#include "engine/anim/animator.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "game/combat/ai/ai_chains.h"
#include "platform/character/chain_instantiation.h"

// The package class below this layer, compiled here once (the chain header declares it extern).
#if NS_CHAINS_COMPILED_ONCE
template class platform::character::AIShooterController<game::krControlAICombat>;
#endif

namespace game {

namespace {
// Lets controllers that lack a parameter, and animators without a controller, be skipped instead
// of being asked to set it.
bool HasParameter(engine::Animator& a, const char* name) {
    return a.runtimeAnimatorController() && a.runtimeAnimatorController()->FindParameter(name);
}
void SetAnimBool(engine::Animator* a, const char* name, bool value) {
    if (a && HasParameter(*a, name)) a->SetBool(name, value);
}
}  // namespace

void krControlAIShooter::UpdateShooterAnimator() {
    engine::Animator* a = animator.Get();
    platform::character::AIShooterManager* manager = shooterManager.Get();
    platform::character::IShooterWeapon* gun = manager ? manager->CurrentWeapon() : nullptr;
    const int upper = upperBodyLayer;
    const bool upperValid = a && upper >= 0 && upper < a->layerCount();

    if (gun) {
        // The upper body's state says what the arms are doing; the base layer's may too (a
        // controller without an upper-body layer).
        auto stateTagged = [&](const char* tag) {
            if (!a) return false;
            if (upperValid && a->GetCurrentAnimatorStateInfo(upper).IsTag(tag)) return true;
            return a->GetCurrentAnimatorStateInfo(0).IsTag(tag);
        };
        // The playing state decides both flags. They are refreshed before the aiming test below,
        // so a reload that has just begun drops the aim in this same call.
        IsReloading = stateTagged("IsReloading");
        IsEquipping = stateTagged("IsEquipping");
        if (isAiming && !IsReloading) {
            // Aim is enabled only once the arms are really up: alignment above half, and the upper
            // body past the middle of its pose with no blend running. aimEnable then keeps the
            // event from being raised again on later frames.
            if (!aimEnable && armAlignmentWeight > 0.5f && upperValid) {
                const engine::AnimatorStateInfo info = a->GetCurrentAnimatorStateInfo(upper);
                if (info.IsTag("Upperbody Pose") && !a->IsInTransition(upper) && info.normalizedTime > 0.5f) {
                    manager->RaiseEnableAim();
                    aimEnable = true;
                }
            }
            SetAnimBool(a, "CanAim", canAiming);
            SetShotID(manager->GetShotID());
            SetUpperBodyID(manager->GetUpperBodyID());
            SetMoveSetID(manager->GetMoveSetID());
            SetAnimBool(a, "IsAiming", true);
        } else {
            // Raised only if aim had been enabled, so enable and disable come in pairs while a gun
            // is held.
            if (aimEnable) {
                manager->RaiseDisableAim();
                aimEnable = false;
            }
            SetAnimBool(a, "CanAim", false);
            // The ids are refreshed without aiming too, so the animator keeps matching the current
            // weapon.
            SetShotID(manager->GetShotID());
            SetUpperBodyID(manager->GetUpperBodyID());
            SetMoveSetID(manager->GetMoveSetID());
            SetAnimBool(a, "IsAiming", false);
        }
    } else {
        IsReloading = false;
        SetAnimBool(a, "IsAiming", false);
        SetAnimBool(a, "CanAim", false);
        if (aimEnable) {
            aimEnable = false;
            if (manager) manager->RaiseDisableAim();  // raises only when a gun exists
        }
    }

    // The arms-only layer is wanted while a gun is held and the character neither aims nor rolls.
    const float target = !isAiming && !IsRollingNow() && gun ? 1.0f : 0.0f;
    // Covers a share of the remaining gap each frame: at 0.02 s k is 0.12, so a weight going from
    // 0 to 1 reads 0.12, then 0.2256. The clamp stops frames longer than 1/6 s from overshooting.
    const float k = engine::Mathf::Clamp01(engine::Time::deltaTime * 6.0f);
    onlyArmsLayerWeight = onlyArmsLayerWeight + (target - onlyArmsLayerWeight) * k;
    if (a && onlyArmsLayer >= 0 && onlyArmsLayer < a->layerCount())
        a->SetLayerWeight(onlyArmsLayer, onlyArmsLayerWeight);
}

void krControlAIShooter::CheckCanAiming() {
    // Aiming needs strafing unless lockAimDebug stands in for it; the other three conditions
    // refuse it either way.
    if (ragdolled || (!isStrafing && !lockAimDebug) || customAction || IsReloading) {
        canAiming = false;
        return;
    }
    const engine::Vector3 pos = transform().position();
    // The target is brought to the character's own height so that only the sideways angle counts.
    // From the origin facing +z, a target at (3, 5, 0) becomes (3, 0, 0), which is 90 degrees.
    const engine::Vector3 level{aimTargetPoint.x, pos.y, aimTargetPoint.z};
    const engine::Vector3 to = level - pos;
    // A target straight above or below leaves no direction to measure, so it counts as angle 0 and
    // causes no turn.
    const float angle = to.sqrMagnitude() > 1e-8f ? engine::Vector3::Angle(transform().forward(), to) : 0.0f;
    canAiming = true;
    // A wide angle does not take the permission away; it only turns the character.
    if (angle > aimTurnAngle && IsAiming()) RotateToDirection(aimTargetPoint - pos);
}

// Keeps one saved set only: a second call before RestoreShootingFrequency saves the first call's
// values over the earlier ones.
void krControlAIShooter::ChangeShootingFrequency(float minTime, float maxTime, float minWaiting, float maxWaiting) {
    oldMinTimeShooting = minTimeShooting;
    oldMaxTimeShooting = maxTimeShooting;
    oldMinShotWaiting = minShotWaiting;
    oldMaxShotWaiting = maxShotWaiting;
    minTimeShooting = minTime;
    maxTimeShooting = maxTime;
    minShotWaiting = minWaiting;
    maxShotWaiting = maxWaiting;
}

// Call it after ChangeShootingFrequency. The saved values are kept, so repeating it changes
// nothing.
void krControlAIShooter::RestoreShootingFrequency() {
    minTimeShooting = oldMinTimeShooting;
    maxTimeShooting = oldMaxTimeShooting;
    minShotWaiting = oldMinShotWaiting;
    maxShotWaiting = oldMaxShotWaiting;
}

void krControlAIShooter::Reflect(engine::TypeBuilder<krControlAIShooter>& t) {
    t.Base<Base>()
        .Field("oldMinTimeShooting", &krControlAIShooter::oldMinTimeShooting)
        .Field("oldMaxTimeShooting", &krControlAIShooter::oldMaxTimeShooting)
        .Field("oldMinShotWaiting", &krControlAIShooter::oldMinShotWaiting)
        .Field("oldMaxShotWaiting", &krControlAIShooter::oldMaxShotWaiting)
        .Operation("UpdateShooterAnimator", &krControlAIShooter::UpdateShooterAnimator)
        .Operation("CheckCanAiming", &krControlAIShooter::CheckCanAiming)
        .Operation("ChangeShootingFrequency", &krControlAIShooter::ChangeShootingFrequency)
        .Operation("RestoreShootingFrequency", &krControlAIShooter::RestoreShootingFrequency);
}

}  // namespace game
