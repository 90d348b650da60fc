#pragma once
// Rigidbody: puts its object under the physics world's control. Dynamic bodies move by gravity,
// forces and contacts, and the world writes their pose to the Transform after each physics step;
// kinematic bodies follow their Transform (or MovePosition / MoveRotation) and push dynamic ones
// out of the way without being pushed back. The body's colliders are every enabled collider on
// its object and on child objects up to the next Rigidbody, simulated as one compound shape.
//
// Invariants: mass > 0 (bad values are refused with an error line), drag and angularDrag >= 0.
// Forces added between steps are applied at the next step and then cleared. The body's origin
// is its Transform's origin (the centre of mass does not move with the colliders).

#include <cstdint>
#include <memory>

#include "engine/core/behaviour.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class PhysicsWorld;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

// Bit flags, numbered as the usual engine numbers them.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<int>(set) & static_cast<int>(flag)) == static_cast<int>(flag);
}

class Rigidbody final : public Behaviour {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    float mass() const { return mass_; }
    void set_mass(float value);
    float drag() const { return drag_; }
    void set_drag(float value);
    float angularDrag() const { return angularDrag_; }
    void set_angularDrag(float value);
    bool useGravity() const { return useGravity_; }
    void set_useGravity(bool value) { useGravity_ = value; }
    bool isKinematic() const { return isKinematic_; }
    void set_isKinematic(bool value);
    RigidbodyConstraints constraints() const { return constraints_; }
    void set_constraints(RigidbodyConstraints value) { constraints_ = value; }

    Vector3 velocity() const { return velocity_; }
    void set_velocity(const Vector3& value);
    Vector3 angularVelocity() const { return angularVelocity_; }  // radians per second
    void set_angularVelocity(const Vector3& value);

    Vector3 position() const;
    void set_position(const Vector3& value);  // a teleport
    Quaternion rotation() const;
    void set_rotation(const Quaternion& value);
    // Kinematic bodies travel to the pose at the next step, pushing what is in the way; for
    // dynamic ones these teleport.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce({x, y, z}, mode); }
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const { return sleeping_; }
    // A dynamic body falls asleep once it has moved slower than both of these (metres and
    // radians per second) for two seconds, with every body it touches or is joined to; a body
    // that only trembles (a limb pressed between others) needs a higher angular one.
    float sleepVelocity() const { return sleepVelocity_; }
    float sleepAngularVelocity() const { return sleepAngularVelocity_; }
    void SetSleepThresholds(float velocity, float angularVelocity);

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<Rigidbody>& t);

private:
    friend class PhysicsWorld;

    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vector3 velocity_;
    Vector3 angularVelocity_;

    // Waiting for the next step.
    Vector3 pendingVelocityChange_;
    Vector3 pendingAngularVelocityChange_;
    Vector3 pendingTorqueImpulse_;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_;
    bool wakeRequested_ = false;
    bool sleepRequested_ = false;
    bool sleeping_ = false;
    float sleepVelocity_ = 0.8f;
    float sleepAngularVelocity_ = 1.0f;

    std::weak_ptr<PhysicsWorld> world_;
    int worldSlot_ = -1;
};

}  // namespace engine
