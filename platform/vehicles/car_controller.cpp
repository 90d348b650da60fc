/*
 * Turns one step of the driver's controls into steering, engine force, brake and grip for each
 * wheel, then adds drag, downforce and the jump. The speed is read once at the top, so pedals,
 * hand brake, drag and downforce work from the same figure. All four wheel settings are written
 * afresh every step, so the rear tyres get their grip back once the hand brake is let go.
 */
#include "platform/vehicles/car_controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/physics/raycast_vehicle.h"
#include "engine/physics/rigidbody.h"

namespace platform::vehicles {

void CarController::Drive(const DriveControls& c, float dt) {
    engine::RaycastVehicle& v = *wheels_;
    const float forwardSpeed = speed();
    const float steer = SteerTowards(c.steer, dt);
    float brakeShare = 0;
    const float push = EngineAndBrakes(c, forwardSpeed, dt, brakeShare);

    int driven = 0;
    for (int i = 0; i < v.wheelCount(); ++i) driven += v.wheelSettings(i).front ? 0 : 1;
    // Wheels not marked front share the push: 4000 N over two gives 2000 N each, and with none
    // there is no drive.
    const float perDriven = driven > 0 ? push / static_cast<float>(driven) : 0.0f;
    for (int i = 0; i < v.wheelCount(); ++i) {
        const bool front = v.wheelSettings(i).front;
        v.SetSteering(i, front ? steer : 0.0f);
        v.SetEngineForce(i, front ? 0.0f : perDriven);
        // Doubling makes the front and rear shares average one: under full braking with a front
        // share of 0.6, a front wheel gets 1.2 times brakeForce and a rear one 0.8.
        float brakeNewtons = brakeForce * brakeShare * (front ? frontBrakeShare : 1.0f - frontBrakeShare) * 2.0f;
        float tyreGrip = grip;
        if (!front && c.handbrake) {
            brakeNewtons = std::max(brakeNewtons, handbrakeForce);
            // Only a moving car slides; at rest the locked wheels hold it where it stands.
            if (std::fabs(forwardSpeed) > 2.0f) tyreGrip = grip * handbrakeGrip;
        }
        // Overrides the drive set above, so the engine does not push against the locked wheels.
        if (!front && c.handbrake) v.SetEngineForce(i, 0.0f);
        v.SetBrake(i, brakeNewtons);
        v.SetFrictionSlip(i, tyreGrip);
    }
    ApplyTravelDrag(forwardSpeed, airDrag, rollingDrag);
    ApplyDownforce(forwardSpeed);
    ApplyJump(c.jump);
}

void CarController::Reflect(engine::TypeBuilder<CarController>& t) {
    t.Base<VehicleController>()
        .Field("frontBrakeShare", &CarController::frontBrakeShare)
        .Field("handbrakeGrip", &CarController::handbrakeGrip)
        .Field("airDrag", &CarController::airDrag)
        .Field("rollingDrag", &CarController::rollingDrag);
}

}  // namespace platform::vehicles
