#pragma once
// RaycastVehicle: turns the Rigidbody on its object into a car (or a bike) riding on wheels that
// are rays, not bodies: each wheel casts down from where its suspension hangs from the body,
// pushes the body up by a spring and damper over the ground it finds, and grips that ground with
// a friction that lets go (skids) past a limit. The world steps the wheels inside its own fixed
// step, after the body's forces and before the solver, so a car behaves the same at any frame
// rate.
//
// Axes are the body's own: +x right, +y up, +z forward. A wheel's `connection` is the top of its
// suspension in the body's frame; at rest the wheel's centre hangs `suspensionRestLength` below
// it. Forces are in newtons, steering in radians (positive steers right).
//
// Invariants: the wheels are built into the world while the Rigidbody on the same object is in
// it (dynamic); changing the wheel layout (AddWheel, ClearWheels) rebuilds them at the next step,
// while the per-step controls and friction are read every step. Settings that are not finite or
// are out of range are refused with an error line. Wheels never hit their own body, triggers, or
// layers that do not collide with the body's.

#include <memory>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

struct WheelSettings {
    Vector3 connection;                 // top of the suspension, body frame
    float radius = 0.35f;               // metres
    float suspensionRestLength = 0.3f;  // metres from the connection to the unloaded wheel's centre
    float maxSuspensionTravel = 0.25f;  // metres either way from rest
    // Spring and dampers per kilogram of body: the wheels together hold the body's weight at
    // about 9.81 / (wheels * stiffness) metres of compression.
    float suspensionStiffness = 20.0f;
    float suspensionCompression = 2.0f;  // damping while the spring shortens
    float suspensionRelaxation = 2.6f;   // damping while it lengthens
    // Grip: how many times the wheel's load its tyre can push before it slides.
    float frictionSlip = 2.0f;
    // How much of the tyre's sideways push rolls the body (0 none, 1 all): the anti-roll.
    float rollInfluence = 0.1f;
    bool front = false;
};

// Where a wheel is and what it touches after the last step.
struct WheelState {
    Vector3 position;     // world centre of the wheel
    Quaternion rotation;  // world rotation: the body's, steered and spun about its axle (+x)
    bool inContact = false;
    Vector3 contactPoint;
    Vector3 contactNormal;
    float suspensionLength = 0;  // metres from the connection to the wheel's centre
    float spin = 0;              // radians rolled since built (forward positive)
    // 1 while the tyre grips; less while it slides (the share of its push the ground still takes).
    float skid = 1;
};

class RaycastVehicle final : public Behaviour {
public:
    ~RaycastVehicle() override;

    // Adds a wheel and answers its index; bad settings are refused (-1 and an error line).
    int AddWheel(const WheelSettings& settings);
    void ClearWheels();
    int wheelCount() const { return static_cast<int>(wheels_.size()); }
    const WheelSettings& wheelSettings(int wheel) const;
    const WheelState& wheelState(int wheel) const;

    // Controls, read at every step. Out-of-range wheels and values that are not finite are ignored.
    void SetEngineForce(int wheel, float newtons);
    void SetBrake(int wheel, float newtons);  // the most the brake holds against the wheel's roll
    void SetSteering(int wheel, float radians);
    void SetFrictionSlip(int wheel, float value);
    void SetRollInfluence(int wheel, float value);
    float engineForce(int wheel) const;
    float brake(int wheel) const;
    float steering(int wheel) const;

    // The layers the wheels stand on; the rest they pass through (the game leaves people out, so
    // a car knocks them over instead of climbing onto them). All layers unless told.
    int groundLayers = ~0;

    // Wheels touching ground after the last step.
    int wheelsInContact() const;
    // Whether the world holds the wheels now (the body is in it and dynamic).
    bool isBuilt() const { return built_; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(TypeBuilder<RaycastVehicle>& t);

private:
    friend class PhysicsWorld;
    struct Wheel {
        WheelSettings settings;
        WheelState state;
        float engineForce = 0;
        float brake = 0;
        float steering = 0;
    };
    bool ValidWheel(int wheel) const;

    std::vector<Wheel> wheels_;
    unsigned revision_ = 0;  // bumped by every layout change the world must rebuild for
    bool built_ = false;
    std::weak_ptr<PhysicsWorld> world_;
    int worldSlot_ = -1;
};

}  // namespace engine
