/*
 * Gathers what game code asks of a body between physics steps and leaves it in fields for
 * PhysicsWorld, a friend of the class. Velocities are stored at once, forces and torques add up in
 * the pending fields, and kinematic moves wait behind the `hasMove` flags. Setting a velocity or
 * pose on a dynamic body, or adding a force or torque, also wakes it. Sleep and WakeUp each cancel
 * the other's request, so the later call wins.
 */
#include "engine/physics/rigidbody.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"

namespace engine {

Rigidbody::~Rigidbody() {
    if (auto world = world_.lock()) world->Remove(*this);
}

void Rigidbody::set_mass(float value) {
    // Negated so that NaN is refused too: it fails every ordering comparison, and `value <= 0`
    // would let it through. Infinity needs the second test.
    if (!(value > 0) || !std::isfinite(value)) {
        Debug::LogError("Rigidbody.mass must be above 0 on '" + gameObject().name() + "'; keeping " +
                        std::to_string(mass_));
        return;
    }
    mass_ = value;
}

void Rigidbody::set_drag(float value) {
    if (!(value >= 0) || !std::isfinite(value)) {
        Debug::LogError("Rigidbody.drag must be 0 or more on '" + gameObject().name() + "'; keeping the old value");
        return;
    }
    drag_ = value;
}

void Rigidbody::set_angularDrag(float value) {
    if (!(value >= 0) || !std::isfinite(value)) {
        Debug::LogError("Rigidbody.angularDrag must be 0 or more on '" + gameObject().name() +
                        "'; keeping the old value");
        return;
    }
    angularDrag_ = value;
}

void Rigidbody::set_isKinematic(bool value) {
    // Repeating the current value must neither wake the body nor wipe its velocities.
    if (value == isKinematic_) return;
    isKinematic_ = value;
    // A kinematic body is moved by its pose, so speed left from its dynamic time must not linger
    // and return when it is switched back.
    if (value) velocity_ = angularVelocity_ = Vector3::zero();
    wakeRequested_ = true;
}

void Rigidbody::set_velocity(const Vector3& value) {
    if (!IsFinite(value)) return;
    velocity_ = value;
    WakeUp();
}

void Rigidbody::set_angularVelocity(const Vector3& value) {
    if (!IsFinite(value)) return;
    angularVelocity_ = value;
    WakeUp();
}

// While a kinematic move is waiting this answers its target, so a caller reads back what it just
// asked for although the Transform has not moved yet.
Vector3 Rigidbody::position() const { return hasMovePosition_ ? movePosition_ : transform().position(); }
Quaternion Rigidbody::rotation() const { return hasMoveRotation_ ? moveRotation_ : transform().rotation(); }

void Rigidbody::set_position(const Vector3& value) {
    // A teleport overrides a waiting MovePosition; with the flag left set, position() would still
    // answer the old target.
    hasMovePosition_ = false;
    transform().set_position(value);
    WakeUp();
}

void Rigidbody::set_rotation(const Quaternion& value) {
    hasMoveRotation_ = false;
    transform().set_rotation(value.normalized());
    WakeUp();
}

void Rigidbody::MovePosition(const Vector3& value) {
    if (!IsFinite(value)) return;
    // Dynamic bodies have no waiting move: for them this is a teleport that takes effect at once.
    if (!isKinematic_) return set_position(value);
    movePosition_ = value;
    hasMovePosition_ = true;
}

void Rigidbody::MoveRotation(const Quaternion& value) {
    if (!isKinematic_) return set_rotation(value);
    moveRotation_ = value.normalized();
    hasMoveRotation_ = true;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    // Forces on a kinematic body are dropped, not stored, so they cannot burst out once it turns
    // dynamic.
    if (isKinematic_ || !IsFinite(force)) return;
    const float dt = Time::fixedDeltaTime;
    switch (mode) {
        // Every mode is turned into a change of velocity here, with the mass at the time of the
        // call. For a value of 10, a mass of 2 and a step of 0.02 s, Force adds 0.1 m/s,
        // Acceleration 0.2, Impulse 5 and VelocityChange 10.
        case ForceMode::Force: pendingVelocityChange_ += force * (dt / mass_); break;
        case ForceMode::Acceleration: pendingVelocityChange_ += force * dt; break;
        case ForceMode::Impulse: pendingVelocityChange_ += force / mass_; break;
        case ForceMode::VelocityChange: pendingVelocityChange_ += force; break;
    }
    WakeUp();
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    // The direction is converted now, so turning the body before the next step does not redirect
    // the force.
    AddForce(transform().TransformDirection(force), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic_ || !IsFinite(torque)) return;
    const float dt = Time::fixedDeltaTime;
    // Torques go through the inertia tensor, which only the world knows; the two velocity modes
    // skip it.
    switch (mode) {
        // Kept as an impulse, still undivided by inertia: a torque of 3 over a step of 0.02 s adds
        // 0.06.
        case ForceMode::Force: pendingTorqueImpulse_ += torque * dt; break;
        case ForceMode::Impulse: pendingTorqueImpulse_ += torque; break;
        case ForceMode::Acceleration: pendingAngularVelocityChange_ += torque * dt; break;
        case ForceMode::VelocityChange: pendingAngularVelocityChange_ += torque; break;
    }
    WakeUp();
}

void Rigidbody::Sleep() {
    sleepRequested_ = true;
    wakeRequested_ = false;
    sleeping_ = true;
    // Written straight to the fields, because set_velocity would call WakeUp and undo the sleep
    // just requested.
    velocity_ = angularVelocity_ = Vector3::zero();
}

void Rigidbody::SetSleepThresholds(float velocity, float angularVelocity) {
    // Both values are checked before either is stored, so one bad value leaves the pair unchanged.
    if (!(velocity >= 0) || !(angularVelocity >= 0) || !std::isfinite(velocity) || !std::isfinite(angularVelocity)) {
        Debug::LogError("Rigidbody sleep thresholds must be 0 or more on '" + gameObject().name() +
                        "'; keeping the old ones");
        return;
    }
    sleepVelocity_ = velocity;
    sleepAngularVelocity_ = angularVelocity;
}

void Rigidbody::WakeUp() {
    wakeRequested_ = true;
    sleepRequested_ = false;
    sleeping_ = false;
}

void Rigidbody::OnEnable() {
    if (auto world = PhysicsWorld::Current()) world->Add(*this);
}

void Rigidbody::OnDisable() {
    if (auto world = world_.lock()) world->Remove(*this);
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& t) {
    t.Base<Behaviour>()
        .Field("mass", &Rigidbody::mass_)
        .Field("drag", &Rigidbody::drag_)
        .Field("angularDrag", &Rigidbody::angularDrag_)
        .Field("useGravity", &Rigidbody::useGravity_)
        .Field("isKinematic", &Rigidbody::isKinematic_)
        .Property("velocity.magnitude", [](Rigidbody& r) { return r.velocity().magnitude(); })
        .Property("isSleeping", [](Rigidbody& r) { return r.IsSleeping(); })
        .Operation("Sleep", &Rigidbody::Sleep)
        .Operation("WakeUp", &Rigidbody::WakeUp);
}

}  // namespace engine
