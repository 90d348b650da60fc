#pragma once
// AIShooterController: an AI that fights with a gun through its AIShooterManager. In the Attack
// state it aims at the target's chest (aimTargetPoint) and fires in bursts: it shoots for a random
// time between minTimeShooting and maxTimeShooting, then waits between minShotWaiting and
// maxShotWaiting. A round leaves only while canAiming (CheckCanAiming) and aimEnable (the aim pose
// is up: UpdateShooterAnimator) hold; the gun's own fire rate limits it further.
//
// armAlignmentWeight follows the aim (towards 1 while aiming, 0 otherwise, armAlignmentSpeed per
// second); the arms-only animator layer (onlyArmsLayer, found by the name "OnlyArms") holds the
// gun while not aiming.
//
// Fair fire: no round leaves before the target has been in sight for reactionTime seconds (after
// it was first seen, or seen again after a second out of sight), and each round is aimed to hit or
// to pass the body by the chance AIAccuracy gives for the distance, the target's speed, cover and
// crouching (see ai_accuracy.h). A target partly behind an obstacle is aimed at where it shows.
//
// Animator parameters: "CanAim", "IsAiming", "Shot_ID", "UpperBody_ID",
// "MoveSet_ID", the "Shoot" and "Reload" triggers; ones the controller lacks are skipped.

#include <algorithm>
#include <cmath>

#include "engine/anim/animator.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/core/game_object.h"
#include "engine/geometry/ray.h"
#include "platform/character/ai_accuracy.h"
#include "platform/character/ai_shooter_manager.h"
#include "platform/character/controller_interface.h"
#include "platform/character/first_hit.h"
#include "platform/character/shooter_weapon_interface.h"

namespace platform::character {

template <class Base>
class AIShooterController : public Base {
public:
    AIShooterController();  // out of line, so only the chain's one compiled copy builds it
    float minTimeShooting = 1.0f;
    float maxTimeShooting = 2.5f;
    float minShotWaiting = 1.0f;
    float maxShotWaiting = 2.5f;
    float aimTurnAngle = 30.0f;  // degrees off the aim line before the body turns to it
    engine::Vector3 aimTargetPoint;
    bool canAiming = false;
    bool aimEnable = false;
    bool IsReloading = false;
    bool IsEquipping = false;
    bool isAiming = false;
    bool isShooting = false;
    bool lockAimDebug = false;  // aims without strafing (scene debugging)
    float armAlignmentWeight = 0;
    float armAlignmentSpeed = 4.0f;
    int onlyArmsLayer = -1;
    float onlyArmsLayerWeight = 0;
    int upperBodyLayer = -1;
    engine::Ref<AIShooterManager> shooterManager;
    AIAccuracy accuracy;
    float reactionTime = 0.8f;  // seconds of sight before the first round
    float sightTime = 0;        // seconds the current target has been in sight
    float targetSpeed = 0;      // the target's smoothed ground speed, metres per second
    float lastHitChance = 0;    // the chance of the last round fired
    int roundsAimedAtTarget = 0;
    int roundsAimedPast = 0;

    void Start() override {
        Base::Start();
        if (!shooterManager) shooterManager = this->gameObject().template GetComponent<AIShooterManager>();
        if (engine::Animator* a = this->animator.Get()) {
            if (onlyArmsLayer < 0) onlyArmsLayer = a->GetLayerIndex("OnlyArms");
            if (upperBodyLayer < 0) upperBodyLayer = a->GetLayerIndex("UpperBody");
        }
        if (AIShooterManager* m = shooterManager.Get()) {
            engine::Ref<engine::Object> self(static_cast<engine::Object*>(this));
            m->onReloadStart.Add([self, this](IShooterWeapon&) {
                if (self) Trigger("Reload");
            });
        }
        waitTimer_ = RandomBetween(minShotWaiting, maxShotWaiting) * 0.5f;
    }

    void UpdateCombatAnimator() override {
        Base::UpdateCombatAnimator();
        const float target = isAiming ? 1.0f : 0.0f;
        armAlignmentWeight = engine::Mathf::MoveTowards(armAlignmentWeight, target,
                                                        armAlignmentSpeed * engine::Time::deltaTime);
        UpdateShooterAnimator();
    }

    // The package's shooting animator: aim parameters, the gun's ids and the arms-only layer.
    virtual void UpdateShooterAnimator() {
        engine::Animator* a = this->animator.Get();
        AIShooterManager* m = shooterManager.Get();
        IShooterWeapon* gun = m ? m->CurrentWeapon() : nullptr;
        IsReloading = m && m->IsReloading();
        IsEquipping = false;
        if (gun && isAiming && !IsReloading) {
            if (!aimEnable && armAlignmentWeight > 0.5f) {
                aimEnable = true;
                m->RaiseEnableAim();
            }
        } else if (aimEnable) {
            aimEnable = false;
            if (m) m->RaiseDisableAim();
        }
        if (a && a->runtimeAnimatorController()) {
            const bool aiming = gun && isAiming && !IsReloading;
            this->SetBool(*a, "CanAim", aiming && canAiming);
            if (m) {
                SetShotID(m->GetShotID());
                SetUpperBodyID(m->GetUpperBodyID());
                SetMoveSetID(m->GetMoveSetID());
            }
            this->SetBool(*a, "IsAiming", aiming);
        }
        UpdateOnlyArmsLayer(gun != nullptr);
    }

    // Whether the gun may point at aimTargetPoint now; turns the body when it is far off.
    virtual void CheckCanAiming() {
        if (this->ragdolled || IsReloading || this->customAction || (!this->isStrafing && !lockAimDebug)) {
            canAiming = false;
            return;
        }
        const float angle = AimAngle();
        canAiming = angle <= aimTurnAngle;
        if (angle > aimTurnAngle && isAiming) this->RotateToDirection(aimTargetPoint - this->transform().position());
    }

    void SetShotID(int id) { SetIntParam("Shot_ID", id); }
    void SetUpperBodyID(int id) { SetIntParam("UpperBody_ID", id); }
    void SetMoveSetID(int id) { SetIntParam("MoveSet_ID", id); }

    // Degrees between the body's forward and the level direction to the aim target.
    float AimAngle() const {
        const engine::Vector3 pos = this->transform().position();
        const engine::Vector3 level{aimTargetPoint.x, pos.y, aimTargetPoint.z};
        const engine::Vector3 to = level - pos;
        if (to.sqrMagnitude() < 1e-8f) return 0.0f;
        return engine::Vector3::Angle(this->transform().forward(), to);
    }

    bool IsAiming() const { return isAiming; }
    bool IsRollingNow() const { return false; }  // AI characters never roll

    static void Reflect(engine::TypeBuilder<AIShooterController>& t) {
        using C = AIShooterController;
        t.template Base<Base>();
        t.Field("minTimeShooting", &C::minTimeShooting)
            .Field("maxTimeShooting", &C::maxTimeShooting)
            .Field("minShotWaiting", &C::minShotWaiting)
            .Field("maxShotWaiting", &C::maxShotWaiting)
            .Field("aimTurnAngle", &C::aimTurnAngle)
            .Field("canAiming", &C::canAiming)
            .Field("aimEnable", &C::aimEnable)
            .Field("IsReloading", &C::IsReloading)
            .Field("IsEquipping", &C::IsEquipping)
            .Field("isAiming", &C::isAiming)
            .Field("isShooting", &C::isShooting)
            .Field("lockAimDebug", &C::lockAimDebug)
            .Field("armAlignmentWeight", &C::armAlignmentWeight)
            .Field("armAlignmentSpeed", &C::armAlignmentSpeed)
            .Field("onlyArmsLayer", &C::onlyArmsLayer)
            .Field("onlyArmsLayerWeight", &C::onlyArmsLayerWeight)
            .Field("upperBodyLayer", &C::upperBodyLayer)
            .Field("shooterManager", &C::shooterManager)
            .Field("reactionTime", &C::reactionTime)
            .Field("sightTime", &C::sightTime)
            .Field("targetSpeed", &C::targetSpeed)
            .Field("lastHitChance", &C::lastHitChance)
            .Field("roundsAimedAtTarget", &C::roundsAimedAtTarget)
            .Field("roundsAimedPast", &C::roundsAimedPast)
            .Property("aimTargetPointX", [](C& c) { return c.aimTargetPoint.x; })
            .Property("aimTargetPointY", [](C& c) { return c.aimTargetPoint.y; })
            .Property("aimTargetPointZ", [](C& c) { return c.aimTargetPoint.z; })
            .Operation("UpdateShooterAnimator", &C::UpdateShooterAnimator)
            .Operation("CheckCanAiming", &C::CheckCanAiming)
            .Operation("SetShotID", &C::SetShotID)
            .Operation("SetUpperBodyID", &C::SetUpperBodyID)
            .Operation("SetMoveSetID", &C::SetMoveSetID);
    }

protected:
    void UpdateCombat() override {
        Base::UpdateCombat();
        engine::Transform* target = this->currentTarget.Get();
        AIShooterManager* m = shooterManager.Get();
        if (this->currentState != AIState::Attack || !target || !m || !m->CurrentWeapon()) {
            StopAiming();
            return;
        }
        aimTargetPoint = target->position() + engine::Vector3::up() * this->targetChestHeight;
        isAiming = !m->IsReloading();
        CheckCanAiming();
        const float dt = engine::Time::deltaTime;
        TrackTarget(*target, dt);
        if (isShooting) {
            shootingTimer_ -= dt;
            if (canAiming && aimEnable && sightTime >= reactionTime) FireRound(*target, *m);
            if (shootingTimer_ <= 0) {
                isShooting = false;
                waitTimer_ = RandomBetween(minShotWaiting, maxShotWaiting);
            }
        } else {
            waitTimer_ -= dt;
            if (waitTimer_ <= 0) {
                isShooting = true;
                shootingTimer_ = RandomBetween(minTimeShooting, maxTimeShooting);
            }
        }
    }

    void ChangeState(AIState state) override {
        Base::ChangeState(state);
        if (state != AIState::Attack) StopAiming();
    }

    // Sight time and the target's speed, from where it is seen frame to frame.
    void TrackTarget(engine::Transform& target, float dt) {
        const engine::Vector3 at = target.position();
        if (&target != trackedTarget_.Get()) {
            trackedTarget_ = &target;
            sightTime = 0;
            targetSpeed = 0;
            trackedPosition_ = at;
        }
        const bool inSight = engine::Time::time - this->lastSeen_ < 0.25;
        if (inSight) {
            sightTime += dt;
            unseenTime_ = 0;
        } else if ((unseenTime_ += dt) > 1.0f) {
            sightTime = 0;  // out of sight long enough to need finding again
        }
        if (dt > 0) {
            const engine::Vector3 moved = at - trackedPosition_;
            const float speed = engine::Vector3{moved.x, 0, moved.z}.magnitude() / dt;
            const float k = engine::Mathf::Clamp01(dt * 5.0f);
            if (std::isfinite(speed)) targetSpeed += (speed - targetSpeed) * k;
        }
        trackedPosition_ = at;
    }

    // One round when the gun is ready: at the part of the target that shows, or past her.
    void FireRound(engine::Transform& target, AIShooterManager& m) {
        IShooterWeapon* gun = m.CurrentWeapon();
        if (!gun || gun->Ammo() <= 0 || !gun->CanShoot()) {
            if (gun && gun->Ammo() <= 0) m.Shoot(aimTargetPoint);  // starts the reload
            return;
        }
        const engine::Vector3 origin = gun->MuzzlePosition();
        auto* body = target.gameObject().template GetComponentInParent<IThirdPersonController>();
        const bool crouching = body && body->IsCrouching();
        engine::Vector3 visible;
        const int shown = VisibleParts(target, origin, crouching, visible);
        if (shown == 0) return;  // nothing of her shows from the muzzle: hold fire
        ShotConditions c;
        c.distance = engine::Vector3::Distance(origin, visible);
        c.targetSpeed = targetSpeed;
        c.targetInCover = shown < kBodySamples;
        c.targetCrouching = crouching;
        lastHitChance = HitChance(accuracy, c);
        const bool hit = this->random_.value() < lastHitChance;
        const engine::Vector3 point = hit ? visible
                                          : MissPoint(origin, visible, this->random_.value(), this->random_.value());
        if (!m.Shoot(point)) return;
        ++(hit ? roundsAimedAtTarget : roundsAimedPast);
        Trigger("Shoot");
    }

    // How many of the body's sample points (shins, hips, chest) have a clear line from ORIGIN
    // through the obstacle layers; VISIBLE is the highest clear one.
    static constexpr int kBodySamples = 3;
    int VisibleParts(engine::Transform& target, const engine::Vector3& origin, bool crouching,
                     engine::Vector3& visible) const {
        const float scale = crouching ? 0.6f : 1.0f;
        const float heights[kBodySamples] = {0.45f * scale, 0.9f * scale, this->targetChestHeight * scale};
        int clear = 0;
        for (float h : heights) {
            const engine::Vector3 point = target.position() + engine::Vector3::up() * h;
            const engine::Vector3 line = point - origin;
            const float length = line.magnitude();
            bool open = length < 1e-4f;
            if (!open) {
                engine::RaycastHit hit;
                open = !FirstHitExcept(
                           engine::Ray(origin, line / length), length, this->obstacleLayer,
                           [this](const engine::RaycastHit& h) { return this->IsOwn(h.collider); }, hit) ||
                       &hit.collider->transform() == &target || hit.collider->transform().IsChildOf(target);
            }
            if (open) {
                ++clear;
                visible = point;
            }
        }
        return clear;
    }

    void StopAiming() {
        isAiming = false;
        isShooting = false;
        canAiming = false;
    }

    // Layer weight towards 1 while a gun is held but not aimed (the arms carry it), 0 otherwise.
    void UpdateOnlyArmsLayer(bool hasGun) {
        const float target = !isAiming && !IsRollingNow() && hasGun ? 1.0f : 0.0f;
        const float k = engine::Mathf::Clamp01(engine::Time::deltaTime * 6.0f);
        onlyArmsLayerWeight = onlyArmsLayerWeight + (target - onlyArmsLayerWeight) * k;
        engine::Animator* a = this->animator.Get();
        if (a && onlyArmsLayer >= 0 && onlyArmsLayer < a->layerCount())
            a->SetLayerWeight(onlyArmsLayer, onlyArmsLayerWeight);
    }

    void Trigger(const char* name) {
        engine::Animator* a = this->animator.Get();
        if (a && a->runtimeAnimatorController() && a->runtimeAnimatorController()->FindParameter(name))
            a->SetTrigger(name);
    }
    void SetIntParam(const char* name, int value) {
        engine::Animator* a = this->animator.Get();
        if (a && a->runtimeAnimatorController()) this->SetInt(*a, name, value);
    }
    float RandomBetween(float a, float b) {
        if (!std::isfinite(a)) a = 0;
        if (!std::isfinite(b)) b = a;
        return this->random_.Range(std::min(a, b), std::max(a, b));
    }

    float shootingTimer_ = 0;
    float waitTimer_ = 0;
    float unseenTime_ = 0;
    engine::Ref<engine::Transform> trackedTarget_;
    engine::Vector3 trackedPosition_;
};

template <class Base>
AIShooterController<Base>::AIShooterController() = default;

}  // namespace platform::character
