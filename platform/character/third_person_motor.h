#pragma once
// ThirdPersonMotor: the capsule character's body. A dynamic Rigidbody with its rotation frozen
// carries a CapsuleCollider whose bottom sits on the object's origin (the feet); every physics
// step the motor checks the ground, resizes the capsule for crouching, recovers stamina and sets
// the body's velocity from the move direction — on the ground by the locomotion speeds, in the
// air by air control. Gravity stays the physics world's; the motor only writes the horizontal
// velocity, except for a jump's take-off and the push that keeps it on steps and slopes.
//
// Invariants: 0 <= currentStamina <= maxStamina; colliderHeight / colliderRadius are the
// capsule's current size (reduced while crouching); heightReached is the highest feet height
// since the character last left the ground (its current height while grounded or in a custom
// action); onLanded is raised once per landing, before heightReached and verticalVelocity are
// reset, so a fall-damage check bound to it reads the whole fall. Missing capsule or rigidbody:
// one warning at Start, and the motor does nothing.
//
// Rates are per second: staminaRecovery 60 per second is the same as 1.2 per 50 Hz step.

#include <array>
#include <cmath>
#include <span>

#include "engine/anim/animator.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/geometry/ray.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "platform/character/character_layers.h"
#include "platform/character/controller_interface.h"
#include "platform/character/damage.h"
#include "platform/character/first_hit.h"
#include "platform/character/hit_reaction.h"
#include "platform/character/melee_manager.h"
#include "platform/character/movement_speed.h"

namespace platform::character {

template <class Base>
class ThirdPersonMotor : public Base {
public:
    ThirdPersonMotor();  // out of line, so only the chain's one compiled copy builds it
    MovementSpeed freeSpeed;
    MovementSpeed strafeSpeed;
    LocomotionType locomotionType = LocomotionType::FreeWithStrafe;

    engine::Vector3 input;          // x right, z forward, each in [-1, 1]
    engine::Vector3 moveDirection;  // world, horizontal, length <= 1

    bool isGrounded = false;
    bool isJumping = false;
    bool isRolling = false;
    bool isSliding = false;
    bool isCrouching = false;
    HitDirection lastHitDirection = HitDirection::Front;  // the side the last reacted-to blow came from
    bool isStrafing = false;
    bool isSprinting = false;
    bool customAction = false;  // an action (ladder, generic action) drives the body
    bool lockMovement = false;
    bool lockRotation = false;
    bool lockStrafe = false;
    bool jumpAndRotate = true;     // turns towards the input in the air
    bool jumpFwdCondition = true;  // nothing blocks the way ahead at chest height
    // Off while something else carries the body (the jet pack): isGrounded stays as it was set and
    // no fall is measured, so no landing is reported when the flight ends near the ground.
    bool groundCheck = true;

    // Stamina.
    float maxStamina = 200;
    float currentStamina = 0;
    float staminaRecovery = 60;  // per second
    float sprintStamina = 30;    // per second while sprinting
    float jumpStamina = 30;
    float rollStamina = 25;
    float staminaRecoveryDelay = 1;  // seconds after stamina was spent

    // Jump and air.
    float jumpHeight = 4;    // upward speed at take-off, metres per second
    float jumpTimer = 0.3f;  // seconds the take-off lasts (the ground is ignored meanwhile)
    float airSpeed = 5;
    float airSmooth = 6;

    // Roll.
    float rollSpeed = 6;
    float rollDuration = 0.6f;
    float canRollAgainTime = 0.8f;  // fraction of the roll after which another may start

    // Ground.
    int groundLayer = GroundLayers();
    float groundMinDistance = 0.25f;
    float groundMaxDistance = 0.5f;
    float groundDistance = 0;
    engine::RaycastHit groundHit;
    float slopeLimit = 75;
    float slideSpeed = 7;  // down a slope steeper than slopeLimit

    // Crouch.
    float crouchHeightReduction = 0.5f;  // crouched capsule height as a fraction of standing
    float crouchHeadDetect = 0.95f;      // how far above the crouched head the room is checked
    int autoCrouchLayer = GroundLayers();

    float colliderHeight = 0;
    float colliderRadius = 0;
    engine::CapsuleCollider* _capsuleCollider = nullptr;
    engine::Rigidbody* _rigidbody = nullptr;

    // Fall.
    float heightReached = 0;
    float fallDamage = 1;  // factor the game's fall-damage check applies
    float verticalVelocity = 0;
    engine::Event<> onLanded;

    // Counters the animator layer watches to fire its one-shot triggers.
    int jumpCount = 0;
    int rollCount = 0;

    void Start() override {
        Base::Start();
        engine::GameObject& go = this->gameObject();
        _capsuleCollider = go.template GetComponent<engine::CapsuleCollider>();
        _rigidbody = go.template GetComponent<engine::Rigidbody>();
        if (!_capsuleCollider || !_rigidbody) {
            engine::Debug::LogWarning("ThirdPersonMotor on '" + go.name() +
                                      "' needs a CapsuleCollider and a Rigidbody; it will not move");
            _capsuleCollider = nullptr;
            _rigidbody = nullptr;
            return;
        }
        _rigidbody->set_constraints(engine::RigidbodyConstraints::FreezeRotation);
        standingHeight_ = _capsuleCollider->height();
        standingCenter_ = _capsuleCollider->center();
        colliderHeight = standingHeight_;
        colliderRadius = _capsuleCollider->radius();
        currentStamina = maxStamina;
        heightReached = this->transform().position().y;
        firstGroundCheck_ = true;
        // Fists and melee weapons spend the character's stamina.
        if (MeleeManager* melee = go.template GetComponent<MeleeManager>()) {
            melee_ = melee;
            staminaSubscription_ = melee->onStaminaUse.Add([this](float cost) { ReduceStamina(cost, false); });
        }
    }

    void OnDestroy() override {
        if (MeleeManager* melee = melee_.Get()) melee->onStaminaUse.Remove(staminaSubscription_);
        Base::OnDestroy();
    }

    // One physics step of the character.
    virtual void UpdateMotor() {
        if (!_rigidbody || !_capsuleCollider) return;
        CheckGround();
        ControlCapsuleHeight();
        StaminaRecovery();
        if (customAction) {
            // The action moves the body: no fall is tracked through it.
            heightReached = this->transform().position().y;
            return;
        }
        ControlJumpBehaviour();
        if (!isGrounded) AirControl();
        else ControlLocomotion();
    }

    virtual void ControlLocomotion() {
        if (isRolling) {
            ControlRoll();
            return;
        }
        UpdateSprint();
        if (lockMovement) MoveCharacter(engine::Vector3::zero());
        else MoveCharacter(moveDirection);
    }

    // Ground movement towards DIRECTION (world, horizontal, length up to 1) at the current speed.
    virtual void MoveCharacter(const engine::Vector3& direction) {
        if (!_rigidbody) return;
        engine::Vector3 flat{direction.x, 0, direction.z};
        if (flat.sqrMagnitude() > 1) flat = flat.normalized();
        const float speed = CurrentSpeed();
        const engine::Vector3 target = flat * speed;
        const engine::Vector3 v = _rigidbody->velocity();
        const engine::Vector3 h{v.x, 0, v.z};
        const float smooth = Finite(Settings().movementSmooth, 6.0f);
        const float step = smooth * engine::Mathf::Max(speed, 1.0f) * engine::Time::deltaTime;
        engine::Vector3 next = engine::Vector3::MoveTowards(h, target, step);
        float vy = v.y;
        if (isSliding) {
            const engine::Vector3 down = engine::Vector3::ProjectOnPlane(engine::Vector3::down(), groundHit.normal);
            next += down.normalized() * slideSpeed;
            vy = engine::Mathf::Min(vy, next.y);
            next.y = 0;
        } else if (!isJumping && groundDistance > 0.05f) {
            // Hug steps and slopes on the way down instead of skipping off them.
            vy = engine::Mathf::Min(vy, -groundDistance / engine::Mathf::Max(engine::Time::deltaTime, 1e-3f));
        }
        _rigidbody->set_velocity({next.x, vy, next.z});
    }

    virtual void AirControl() {
        if (!_rigidbody) return;
        heightReached = engine::Mathf::Max(heightReached, this->transform().position().y);
        if (lockMovement) return;
        const engine::Vector3 v = _rigidbody->velocity();
        engine::Vector3 flat{moveDirection.x, 0, moveDirection.z};
        if (flat.sqrMagnitude() < 0.01f) return;  // momentum carries on
        if (flat.sqrMagnitude() > 1) flat = flat.normalized();
        if (!jumpFwdCondition) flat = engine::Vector3::zero();
        const engine::Vector3 target = flat * airSpeed;
        const engine::Vector3 h = engine::Vector3::Lerp({v.x, 0, v.z}, target, airSmooth * engine::Time::deltaTime);
        _rigidbody->set_velocity({h.x, v.y, h.z});
        if (jumpAndRotate) RotateToDirection(flat);
    }

    virtual void CheckGround() {
        if (!_rigidbody || !_capsuleCollider) return;
        const engine::Vector3 position = this->transform().position();
        const float vy = _rigidbody->velocity().y;
        const bool wasGrounded = isGrounded;
        if (!groundCheck) {
            heightReached = position.y;
            verticalVelocity = 0;
            return;
        }

        groundDistance = MeasureGround(position);
        if (isJumping) {
            isGrounded = false;  // still taking off
        } else if (groundDistance <= groundMinDistance) {
            isGrounded = true;
        } else if (groundDistance >= groundMaxDistance || vy > 0.5f) {
            isGrounded = false;
        }  // between the two: as before (steps and small bumps keep it on the ground)

        const float angle = groundHit.collider ? engine::Vector3::Angle(groundHit.normal, engine::Vector3::up()) : 0.0f;
        isSliding = isGrounded && !customAction && angle > slopeLimit;

        // Looks ahead for a wall before air control pushes into it.
        jumpFwdCondition = !HitOther(
            engine::Ray(position + engine::Vector3::up() * (colliderHeight * 0.5f), this->transform().forward()),
            colliderRadius + 0.3f, groundLayer, nullptr);

        if (isGrounded && !wasGrounded && !firstGroundCheck_) {
            onLanded.Invoke();
            heightReached = position.y;
            verticalVelocity = 0;
        } else if (isGrounded) {
            heightReached = position.y;
            verticalVelocity = 0;
        } else {
            heightReached = engine::Mathf::Max(heightReached, position.y);
            verticalVelocity = vy;
        }
        firstGroundCheck_ = false;
    }

    virtual void ControlCapsuleHeight() {
        if (!_capsuleCollider) return;
        const float factor = engine::Mathf::Clamp(Finite(crouchHeightReduction, 0.5f), 0.1f, 1.0f);
        const float minimum = 2 * colliderRadius;
        const float target = isCrouching ? engine::Mathf::Max(standingHeight_ * factor, minimum) : standingHeight_;
        if (_capsuleCollider->height() != target) {
            _capsuleCollider->set_height(target);
            // Keep the feet where they are.
            _capsuleCollider->set_center(
                {standingCenter_.x, standingCenter_.y - (standingHeight_ - target) * 0.5f, standingCenter_.z});
        }
        colliderHeight = target;
    }

    virtual void RotateToDirection(const engine::Vector3& direction, bool immediate) {
        if (lockRotation) return;
        const engine::Vector3 flat{direction.x, 0, direction.z};
        if (flat.sqrMagnitude() < 1e-6f) return;
        const engine::Quaternion desired = engine::Quaternion::LookRotation(flat.normalized());
        const engine::Quaternion current = this->transform().rotation();
        const float speed = Finite(Settings().rotationSpeed, 16.0f);
        const engine::Quaternion next =
            immediate ? desired : engine::Quaternion::Slerp(current, desired, speed * engine::Time::deltaTime);
        if (_rigidbody) _rigidbody->set_rotation(next);
        else this->transform().set_rotation(next);
    }
    void RotateToDirection(const engine::Vector3& direction) { RotateToDirection(direction, false); }

    // Whether the character has room to stand. Standing characters have nothing to exit unless
    // CHECKBYFORCE asks for the check anyway.
    virtual bool CanExitCrouch(bool checkByForce) {
        if (!checkByForce && !isCrouching) return true;
        if (!_capsuleCollider) return true;
        const engine::Vector3 position = this->transform().position();
        const float r = colliderRadius * 0.9f;
        const float headCentre = _capsuleCollider->center().y + colliderHeight * 0.5f - colliderRadius;
        const float reach = engine::Mathf::Max(crouchHeadDetect, standingHeight_ - colliderHeight);
        std::array<engine::RaycastHit, 8> hits{};
        const int n = engine::Physics::SphereCastNonAlloc(position + engine::Vector3::up() * headCentre, r,
                                                          engine::Vector3::up(), hits, reach, autoCrouchLayer,
                                                          engine::QueryTriggerInteraction::Ignore);
        for (int i = 0; i < n; ++i)
            if (!IsOwn(hits[static_cast<std::size_t>(i)].collider)) return false;
        return true;
    }

    // ACCUMULATIVE: AMOUNT is a rate per second, spent over this frame; otherwise a one-off cost.
    virtual void ReduceStamina(float amount, bool accumulative) {
        if (!std::isfinite(amount) || amount <= 0) return;
        currentStamina -= accumulative ? amount * engine::Time::deltaTime : amount;
        if (currentStamina < 0) currentStamina = 0;
        staminaRecoveryTimer_ = staminaRecoveryDelay;
    }

    virtual void StaminaRecovery() {
        if (staminaRecoveryTimer_ > 0) {
            staminaRecoveryTimer_ -= engine::Time::deltaTime;
            return;
        }
        if (isSprinting || currentStamina >= maxStamina) return;
        currentStamina = engine::Mathf::Min(maxStamina,
                                            currentStamina + Finite(staminaRecovery, 0.0f) * engine::Time::deltaTime);
    }

    void TakeDamage(Damage damage) override {
        if (this->isDead) return;
        isRolling = false;
        // A character blocking with fists or a melee weapon takes less from hits in front of it.
        if (MeleeManager* melee = melee_.Get()) damage = melee->FilterIncomingDamage(damage);
        NoteBlow(this->gameObject(), damage);
        if (!damage.ignoreReaction)
            lastHitDirection = HitDirectionOf(this->transform().position(), this->transform().rotation(),
                                              BlowOrigin(damage));
        if (!damage.ignoreReaction) PlayHitReaction();
        Base::TakeDamage(damage);
    }

    virtual void Jump() {
        if (!_rigidbody || !isGrounded || isJumping || customAction || lockMovement || isRolling || isSliding) return;
        if (jumpStamina > 0 && currentStamina < jumpStamina) return;
        if (isCrouching) {
            if (!CanExitCrouch(false)) return;
            isCrouching = false;
        }
        isJumping = true;
        isGrounded = false;
        jumpCounter_ = jumpTimer;
        ++jumpCount;
        ReduceStamina(jumpStamina, false);
        const engine::Vector3 v = _rigidbody->velocity();
        _rigidbody->set_velocity({v.x, Finite(jumpHeight, 4.0f), v.z});
    }

    virtual void Roll() {
        if (!_rigidbody || !isGrounded || isJumping || customAction || lockMovement) return;
        if (isRolling && !CanRollAgain()) return;
        if (rollStamina > 0 && currentStamina < rollStamina) return;
        isRolling = true;
        isSprinting = false;
        rollTime_ = 0;
        ++rollCount;
        ReduceStamina(rollStamina, false);
        const engine::Vector3 flat{moveDirection.x, 0, moveDirection.z};
        rollDirection_ = flat.sqrMagnitude() > 0.01f ? flat.normalized() : this->transform().forward();
        RotateToDirection(rollDirection_, true);
    }

    // Asks for a sprint (or stops one); it runs while there is stamina and the character moves.
    virtual void Sprint(bool value) {
        sprintWanted_ = value;
        if (!value) isSprinting = false;
        else UpdateSprint();
    }

    // Toggles; standing up needs head room.
    virtual void Crouch() {
        if (isCrouching) {
            if (CanExitCrouch(false)) isCrouching = false;
        } else if (!customAction && !isRolling) {
            isCrouching = true;
            isSprinting = false;
        }
    }

    virtual void Strafe() {
        if (lockStrafe) return;
        if (locomotionType == LocomotionType::OnlyStrafe) isStrafing = true;
        else if (locomotionType == LocomotionType::OnlyFree) isStrafing = false;
        else isStrafing = !isStrafing;
    }

    bool CanRollAgain() const {
        if (!isRolling) return false;
        const float duration = rollDuration > 0 ? rollDuration : 0.01f;
        return rollTime_ / duration >= canRollAgainTime;
    }
    bool JumpFwdCondition() const { return jumpFwdCondition; }

    // The ground speed the character would move at now.
    float CurrentSpeed() const {
        const MovementSpeed& s = Settings();
        float speed = s.runningSpeed;
        if (isCrouching) speed = s.crouchSpeed;
        else if (isSprinting) speed = s.sprintSpeed;
        else if (s.walkByDefault) speed = s.walkSpeed;
        return engine::Mathf::Max(Finite(speed, 0.0f), 0.0f);
    }
    const MovementSpeed& Settings() const { return isStrafing ? strafeSpeed : freeSpeed; }
    float StandingHeight() const { return standingHeight_; }

    static void Reflect(engine::TypeBuilder<ThirdPersonMotor>& t) {
        using M = ThirdPersonMotor;
        t.template Base<Base>();
        t.Field("locomotionType", &M::locomotionType)
            .Field("isGrounded", &M::isGrounded)
            .Field("isJumping", &M::isJumping)
            .Field("isRolling", &M::isRolling)
            .Property("lastHitDirection", [](M& m) { return static_cast<int>(m.lastHitDirection); })
            .Field("isSliding", &M::isSliding)
            .Field("isCrouching", &M::isCrouching)
            .Field("isStrafing", &M::isStrafing)
            .Field("isSprinting", &M::isSprinting)
            .Field("customAction", &M::customAction)
            .Field("lockMovement", &M::lockMovement)
            .Field("groundCheck", &M::groundCheck)
            .Field("lockRotation", &M::lockRotation)
            .Field("lockStrafe", &M::lockStrafe)
            .Field("jumpAndRotate", &M::jumpAndRotate)
            .Field("jumpFwdCondition", &M::jumpFwdCondition)
            .Field("maxStamina", &M::maxStamina)
            .Field("currentStamina", &M::currentStamina)
            .Field("staminaRecovery", &M::staminaRecovery)
            .Field("sprintStamina", &M::sprintStamina)
            .Field("jumpStamina", &M::jumpStamina)
            .Field("rollStamina", &M::rollStamina)
            .Field("staminaRecoveryDelay", &M::staminaRecoveryDelay)
            .Field("jumpHeight", &M::jumpHeight)
            .Field("jumpTimer", &M::jumpTimer)
            .Field("airSpeed", &M::airSpeed)
            .Field("airSmooth", &M::airSmooth)
            .Field("rollSpeed", &M::rollSpeed)
            .Field("rollDuration", &M::rollDuration)
            .Field("canRollAgainTime", &M::canRollAgainTime)
            .Field("groundLayer", &M::groundLayer)
            .Field("groundMinDistance", &M::groundMinDistance)
            .Field("groundMaxDistance", &M::groundMaxDistance)
            .Field("groundDistance", &M::groundDistance)
            .Field("slopeLimit", &M::slopeLimit)
            .Field("slideSpeed", &M::slideSpeed)
            .Field("crouchHeightReduction", &M::crouchHeightReduction)
            .Field("crouchHeadDetect", &M::crouchHeadDetect)
            .Field("autoCrouchLayer", &M::autoCrouchLayer)
            .Field("colliderHeight", &M::colliderHeight)
            .Field("colliderRadius", &M::colliderRadius)
            .Field("heightReached", &M::heightReached)
            .Field("fallDamage", &M::fallDamage)
            .Field("verticalVelocity", &M::verticalVelocity)
            .Property("CanRollAgain", [](M& m) { return m.CanRollAgain(); })
            .Property("JumpFwdCondition", [](M& m) { return m.JumpFwdCondition(); })
            .Operation("Jump", &M::Jump)
            .Operation("Roll", &M::Roll)
            .Operation("Crouch", &M::Crouch)
            .Operation("Strafe", &M::Strafe)
            .Operation("Sprint", &M::Sprint);
    }

protected:
    // Flinches away from the side the last blow came from (lastHitDirection).
    virtual void PlayHitReaction() {
        if (engine::Animator* a = this->animator.Get()) platform::character::PlayHitReaction(*a, lastHitDirection);
    }

    void ControlJumpBehaviour() {
        if (!isJumping) return;
        jumpCounter_ -= engine::Time::deltaTime;
        if (jumpCounter_ <= 0) isJumping = false;
    }

    void ControlRoll() {
        rollTime_ += engine::Time::deltaTime;
        if (rollTime_ >= rollDuration) {
            isRolling = false;
            MoveCharacter(moveDirection);
            return;
        }
        const engine::Vector3 v = _rigidbody->velocity();
        const engine::Vector3 h = rollDirection_ * Finite(rollSpeed, 0.0f);
        _rigidbody->set_velocity({h.x, v.y, h.z});
    }

    void UpdateSprint() {
        const bool moving = moveDirection.sqrMagnitude() > 0.01f;
        if (sprintWanted_ && currentStamina <= 0) sprintWanted_ = false;  // pressed again once recovered
        isSprinting = sprintWanted_ && moving && !isCrouching && currentStamina > 0;
        if (isSprinting) ReduceStamina(sprintStamina, true);
    }

    // How far the feet are above the ground (0 when touching it); groundHit the ground below.
    float MeasureGround(const engine::Vector3& position) {
        const float r = colliderRadius;
        const engine::Vector3 origin = position + engine::Vector3::up() * r;
        const float reach = 10.0f;
        float distance = reach;
        groundHit = engine::RaycastHit{};
        engine::RaycastHit hit;
        if (HitOther(engine::Ray(origin, engine::Vector3::down()), reach + r, groundLayer, &hit)) {
            groundHit = hit;
            distance = hit.distance - r;
        }
        // The ray misses ledges the capsule's rim still stands on.
        if (distance > groundMinDistance) {
            std::array<engine::RaycastHit, 8> hits{};
            const float sr = r * 0.9f;
            const int n = engine::Physics::SphereCastNonAlloc(origin, sr, engine::Vector3::down(), hits,
                                                              groundMaxDistance + r, groundLayer,
                                                              engine::QueryTriggerInteraction::Ignore);
            for (int i = 0; i < n; ++i) {
                const engine::RaycastHit& h = hits[static_cast<std::size_t>(i)];
                if (IsOwn(h.collider)) continue;
                const float d = h.distance - (r - sr);
                if (d < distance) {
                    distance = d;
                    if (!groundHit.collider) groundHit = h;
                }
                break;
            }
        }
        return distance < 0 ? 0.0f : distance;
    }

    // The nearest hit along RAY that is not one of the character's own colliders.
    bool HitOther(const engine::Ray& ray, float maxDistance, int mask, engine::RaycastHit* out) const {
        engine::RaycastHit h;
        if (!FirstHitExcept(
                ray, maxDistance, mask, [this](const engine::RaycastHit& hit) { return IsOwn(hit.collider); }, h))
            return false;
        if (out) *out = h;
        return true;
    }

    bool IsOwn(const engine::Collider* c) const {
        if (!c) return true;
        const engine::Transform& t = c->transform();
        return &t == &this->transform() || t.IsChildOf(this->transform());
    }

    static float Finite(float value, float fallback) { return std::isfinite(value) ? value : fallback; }

    engine::Ref<MeleeManager> melee_;
    engine::SubscriptionId staminaSubscription_ = 0;
    float standingHeight_ = 2;
    engine::Vector3 standingCenter_;
    float staminaRecoveryTimer_ = 0;
    float jumpCounter_ = 0;
    float rollTime_ = 0;
    engine::Vector3 rollDirection_;
    bool sprintWanted_ = false;
    bool firstGroundCheck_ = true;
};

template <class Base>
ThirdPersonMotor<Base>::ThirdPersonMotor() = default;

}  // namespace platform::character
