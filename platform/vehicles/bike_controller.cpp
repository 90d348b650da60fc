/*
 * Drives a bike on raycast wheels by sharing out steering, engine and brake forces per wheel, then
 * adding a roll torque that stands in for the rider's balance. Each Drive step first gets the
 * smoothed steer and the push from the base class, and passes that same steer on to Balance, so
 * the lean follows the wheel's real angle rather than the raw input. Lean is positive to the right
 * throughout.
 */
#include "platform/vehicles/bike_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics/raycast_vehicle.h"
#include "engine/physics/rigidbody.h"

namespace platform::vehicles {

namespace {
constexpr float kBikeRad = 3.14159265358979f / 180.0f;
constexpr float kBikeGravity = 9.81f;
}  // namespace

// The clamp keeps rounding in the right vector from pushing asin outside its domain, which would
// give NaN.
float BikeController::leanAngle() const {
    // Leaning right, the bike's right side dips below the horizon.
    return std::asin(std::clamp(-transform().right().y, -1.0f, 1.0f)) / kBikeRad;
}

void BikeController::Drive(const DriveControls& c, float dt) {
    engine::RaycastVehicle& v = *wheels_;
    const float forwardSpeed = speed();
    const float steer = SteerTowards(c.steer, dt);
    float brakeShare = 0;
    const float push = EngineAndBrakes(c, forwardSpeed, dt, brakeShare);
    int driven = 0;
    // Counts the wheels that are not front ones, so the push can be split evenly among them.
    for (int i = 0; i < v.wheelCount(); ++i) driven += v.wheelSettings(i).front ? 0 : 1;
    for (int i = 0; i < v.wheelCount(); ++i) {
        const bool front = v.wheelSettings(i).front;
        v.SetSteering(i, front ? steer : 0.0f);
        // The handbrake cuts the engine force; testing driven for 0 first avoids a division by
        // zero on a bike without rear wheels.
        v.SetEngineForce(i, front || c.handbrake || driven == 0 ? 0.0f : push / static_cast<float>(driven));
        float brakeNewtons = brakeForce * brakeShare;
        // The larger of the two brakes wins; they do not add up.
        if (!front && c.handbrake) brakeNewtons = std::max(brakeNewtons, handbrakeForce);
        v.SetBrake(i, brakeNewtons);
        v.SetFrictionSlip(i, grip);
    }
    ApplyTravelDrag(forwardSpeed, airDrag, rollingDrag);
    ApplyDownforce(forwardSpeed);
    ApplyJump(c.jump);
    Balance(forwardSpeed, steer);
}

void BikeController::Balance(float forwardSpeed, float steerRadians) {
    engine::Rigidbody& rb = *body_;
    const engine::Vector3 forward = transform().forward();
    const float lean = leanAngle() * kBikeRad;
    // Negated so that a positive rate means leaning further right, matching the sign of lean.
    const float leanRate = -engine::Vector3::Dot(rb.angularVelocity(), forward);
    float push = 0;  // angular acceleration towards leaning right
    if (driver != Driver::None) {
        // The lean that balances the turn: tan(lean) = v^2 / (radius g), radius = wheelbase / tan(steer).
        float wheelbase = 1.4f;
        // The floor of 0.5 m keeps the division below finite when both wheels sit at nearly the
        // same z.
        if (wheels_->wheelCount() >= 2)
            wheelbase = std::max(
                std::fabs(wheels_->wheelSettings(0).connection.z - wheels_->wheelSettings(1).connection.z), 0.5f);
        // At 10 m/s, 0.1 rad of steer and a 1.4 m wheelbase this is atan(10.03 / 13.73), about 36
        // degrees; at 12 m/s it would be about 46, which the default limit cuts to 38.
        const float wanted =
            std::atan(forwardSpeed * forwardSpeed * std::tan(steerRadians) / (wheelbase * kBikeGravity));
        const float limit = maxLeanAngle * kBikeRad;
        const float target = std::clamp(wanted, -limit, limit);
        // A damped spring: the first term pulls towards the target, the second resists the roll
        // rate so the bike does not swing past it for long.
        push = uprightStrength * (target - lean) - uprightDamping * leanRate;
    } else {
        // Nobody holds it: it goes over, leaning towards its stand when it stood upright, and
        // stops pushing once it lies still against the ground.
        const bool settled = std::fabs(lean) > 0.5f && std::fabs(leanRate) < 0.05f;
        if (settled || std::fabs(lean) > 1.2f) return;
        // Upright, sin(lean) is 0 and the push is negative, so it falls left; only a lean beyond
        // about 4.6 degrees right sends it over to the right.
        push = toppleStrength * (std::sin(lean) - 0.08f);
    }
    rb.AddTorque(forward * -push, engine::ForceMode::Acceleration);
}

void BikeController::Reflect(engine::TypeBuilder<BikeController>& t) {
    t.Base<VehicleController>()
        .Field("maxLeanAngle", &BikeController::maxLeanAngle)
        .Field("uprightStrength", &BikeController::uprightStrength)
        .Field("uprightDamping", &BikeController::uprightDamping)
        .Field("toppleStrength", &BikeController::toppleStrength)
        .Property("leanAngle", [](BikeController& b) { return b.leanAngle(); });
}

}  // namespace platform::vehicles
