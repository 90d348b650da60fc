/*
 * Adds the game's own rules to the package motor: lock-on queries, instant turning, a headroom
 * test before standing up and damage from long falls. Start must run before the lock-on queries
 * can answer anything but false, since it looks up the component they read. The other methods work
 * on movement state inherited from the package classes, such as isGrounded, customAction and
 * heightReached, so their results depend on when in the frame they are called. The reflection
 * functions expose the same methods by name, along with a copy of a motor's speed settings
 * flattened into a list.
 */
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/player/lock_on_state.h"
#include "game/combat/player/player_chains.h"
#include "platform/character/chain_instantiation.h"

// The package class below this layer, compiled here once (the chain header declares it extern).
#if NS_CHAINS_COMPILED_ONCE
template class platform::character::ThirdPersonMotor<game::krCharacter>;
#endif

namespace game {

// lockOn_ is a plain pointer and would dangle once its component is destroyed, so the handle is
// tested first and the pointer is given out only while the handle still holds. Callers should come
// through here instead of reading lockOn_.
LockOnState* krThirdPersonMotor::hoxLockOn() const { return lockOnHandle_ ? lockOn_ : nullptr; }

bool krThirdPersonMotor::IsLockOnAvailable() const {
    LockOnState* lockOn = hoxLockOn();
    return lockOn && lockOn->IsAvailable();
}

// The availability test comes first because it also proves hoxLockOn() non-null, which makes the
// dereference after it valid.
bool krThirdPersonMotor::IsLockOnHasTarget() const { return IsLockOnAvailable() && hoxLockOn()->HasTarget(); }

bool krThirdPersonMotor::JumpFwdCondition() const { return Base::JumpFwdCondition(); }

void krThirdPersonMotor::Start() {
    Base::Start();
    lockOn_ = GetComponent<LockOnState>();
    // LockOnState is not an engine::Object, so a dynamic_cast crosses over to the component's
    // Object side. With no component found the cast yields null and the handle stays empty.
    lockOnHandle_ = dynamic_cast<engine::Object*>(lockOn_);
}

// The package's own air control, ground check and capsule sizing are exactly what the game wants;
// the overrides are the places a later layer hooks in.
void krThirdPersonMotor::AirControl() { Base::AirControl(); }
void krThirdPersonMotor::CheckGround() { Base::CheckGround(); }
void krThirdPersonMotor::ControlCapsuleHeight() { Base::ControlCapsuleHeight(); }

void krThirdPersonMotor::ResetStamina() { currentStamina = maxStamina; }

// The turn is always immediate: the game's aiming and lock-on expect the character to face where
// asked in the same frame.
void krThirdPersonMotor::RotateToDirection(const engine::Vector3& direction, bool /*immediate*/) {
    // In the air a turn is refused unless jumpAndRotate is set.
    const bool airborneNoTurn = !jumpAndRotate && !isGrounded;
    if (customAction || airborneNoTurn || ragdolled || isSliding) return;
    engine::Vector3 flat{direction.x, 0, direction.z};
    // A direction with no horizontal part, such as (0, 1, 0), falls back to the way the character
    // already faces.
    if (flat.sqrMagnitude() == 0) flat = transform().forward();
    flat.y = 0;
    if (flat.sqrMagnitude() == 0) return;  // looking straight up or down: no yaw to take
    const engine::Vector3 euler = transform().eulerAngles();
    // Only the yaw comes from the direction; the current x and z angles are written back so that a
    // tilt survives the turn. A direction of (3, 5, 0) is flattened to (3, 0, 0) and normalised to
    // (1, 0, 0) before its yaw is read.
    const float yaw = engine::Quaternion::LookRotation(flat.normalized()).eulerAngles().y;
    transform().set_rotation(engine::Quaternion::Euler(euler.x, yaw, euler.z));
}

// Sweeps a sphere upwards from inside the body and allows standing when nothing is hit. A
// character that is not crouching passes without a sweep unless checkByForce is set, and one
// without a capsule always passes.
bool krThirdPersonMotor::CanExitCrouch(bool checkByForce) {
    if (!isCrouching && !checkByForce) return true;
    if (!_capsuleCollider) return true;
    const engine::Vector3 origin = transform().position() +
                                   engine::Vector3::up() * (colliderHeight * 0.5f - colliderRadius);
    // The sphere is a tenth narrower than the capsule, so that surfaces beside the body are less
    // likely to count as a ceiling. With both radii 0.3, colliderHeight 1.8 and crouchHeadDetect
    // 1.2, it has radius 0.27, starts 0.6 above the position and travels 1.17.
    const float radius = _capsuleCollider->radius() * 0.9f;
    const float distance = crouchHeadDetect - 0.1f * colliderRadius;
    engine::RaycastHit hit;
    // Trigger volumes (a ladder, an action zone) overhead are no ceiling.
    const bool blocked = engine::Physics::SphereCast(origin, radius, engine::Vector3::up(), hit, distance,
                                                     autoCrouchLayer, engine::QueryTriggerInteraction::Ignore);
    // A blocked test replaces the inherited groundHit with the overhead hit; a clear one leaves it
    // alone.
    if (blocked) groundHit = hit;
    return !blocked;
}

// Downward speed is negative, so the velocity must be at or below the threshold: with -10, a fall
// at -8 does nothing and one at -12 goes on. A zero fallMinHeight or fallDamage switches the check
// off.
void krThirdPersonMotor::HOXCheckFallDamage(float fallMinHeight, float fallMinVerticalVelocity) {
    if (verticalVelocity > fallMinVerticalVelocity || fallMinHeight == 0 || customAction || fallDamage == 0) return;
    // Only the drop beyond the minimum counts. From a height of 12 down to 2 with a minimum of 3
    // the excess is 7, and a fallDamage of 1.5 makes 10.5, cut to 10. A tiny excess can be cut to
    // 0 and is still sent to TakeDamage.
    const float excess = heightReached - transform().position().y - fallMinHeight;
    if (!(excess > 0)) return;
    platform::character::Damage damage(static_cast<int>(std::trunc(excess * fallDamage)), /*ignoreReaction*/ true);
    damage.damageType = "Fall";
    TakeDamage(damage);
}

platform::character::MovementSpeed krThirdPersonMotorExtension::DeepCopyMovementSpeed(
    const platform::character::MovementSpeed& source) {
    // Fields are copied one by one because copying the whole record would bring the source's
    // remembered defaults along. A new speed setting has to be added here by hand.
    platform::character::MovementSpeed copy;
    copy.movementSmooth = source.movementSmooth;
    copy.animationSmooth = source.animationSmooth;
    copy.rotationSpeed = source.rotationSpeed;
    copy.walkByDefault = source.walkByDefault;
    copy.rotateWithCamera = source.rotateWithCamera;
    copy.walkSpeed = source.walkSpeed;
    copy.runningSpeed = source.runningSpeed;
    copy.sprintSpeed = source.sprintSpeed;
    copy.crouchSpeed = source.crouchSpeed;
    return copy;
}

void krThirdPersonMotorExtension::Reflect(engine::TypeBuilder<krThirdPersonMotorExtension>& t) {
    t.StaticOperation(
        "DeepCopyMovementSpeed", +[](krThirdPersonMotor& motor, const std::string& set) {
            std::vector<engine::Value> fields;
            const bool strafe = set == "strafe";
            // Names are matched exactly, case included; an unknown one logs an error and returns
            // an empty list.
            if (!strafe && set != "free") {
                engine::Debug::LogError("DeepCopyMovementSpeed: a motor has the speed sets 'free' and 'strafe', not '" +
                                        set + "'");
                return fields;
            }
            const platform::character::MovementSpeed copy = DeepCopyMovementSpeed(strafe ? motor.strafeSpeed
                                                                                         : motor.freeSpeed);
            // Callers read the list by position: three floats, two flags, then eight floats, 13
            // entries in all, with walkSpeed at index 5 and the defaults at 9 to 12.
            for (float f : {copy.movementSmooth, copy.animationSmooth, copy.rotationSpeed}) fields.emplace_back(f);
            fields.emplace_back(copy.walkByDefault);
            fields.emplace_back(copy.rotateWithCamera);
            for (float f :
                 {copy.walkSpeed, copy.runningSpeed, copy.sprintSpeed, copy.crouchSpeed, copy.defaultWalkSpeed,
                  copy.defaultRunningSpeed, copy.defaultSprintSpeed, copy.defaultCrouchSpeed})
                fields.emplace_back(f);
            return fields;
        });
}

void krThirdPersonMotor::Reflect(engine::TypeBuilder<krThirdPersonMotor>& t) {
    t.Base<Base>()
        .Property("IsLockOnAvailable", [](krThirdPersonMotor& m) { return m.IsLockOnAvailable(); })
        .Property("IsLockOnHasTarget", [](krThirdPersonMotor& m) { return m.IsLockOnHasTarget(); })
        .Property("JumpFwdCondition", [](krThirdPersonMotor& m) { return m.JumpFwdCondition(); })
        .Property("hoxLockOn", [](krThirdPersonMotor& m) { return dynamic_cast<engine::Object*>(m.hoxLockOn()); })
        .Operation("AirControl", &krThirdPersonMotor::AirControl)
        .Operation("CheckGround", &krThirdPersonMotor::CheckGround)
        .Operation("ControlCapsuleHeight", &krThirdPersonMotor::ControlCapsuleHeight)
        .Operation("RotateToDirection", static_cast<void (krThirdPersonMotor::*)(const engine::Vector3&, bool)>(
                                            &krThirdPersonMotor::RotateToDirection))
        .Operation("ResetStamina", &krThirdPersonMotor::ResetStamina)
        .Operation("CanExitCrouch", &krThirdPersonMotor::CanExitCrouch)
        .Operation("HOXCheckFallDamage", &krThirdPersonMotor::HOXCheckFallDamage);
}

}  // namespace game
