#pragma once
// BikeController: a two-wheeled bike on its RaycastVehicle (wheels on the centre line, the front
// one steering, the rear one driven). Ridden, a stabilising torque holds it at the lean its turn
// asks for (the lean that balances the turn at this speed, up to maxLeanAngle) and upright going
// straight or standing; left without a rider it topples onto its side (towards the left, the
// stand's side) and stays there.

#include "platform/vehicles/vehicle_controller.h"

namespace platform::vehicles {

class BikeController : public VehicleController {
public:
    float maxLeanAngle = 38.0f;     // degrees
    float uprightStrength = 60.0f;  // 1/s^2: how hard the rider pulls it towards the lean wanted
    float uprightDamping = 12.0f;   // 1/s
    float toppleStrength = 7.0f;    // 1/s^2: how fast a riderless bike goes over
    float airDrag = 0.0005f;
    float rollingDrag = 0.12f;

    // Degrees it leans now, positive to the right.
    float leanAngle() const;

    static void Reflect(engine::TypeBuilder<BikeController>& t);

protected:
    void Drive(const DriveControls& controls, float dt) override;
    bool RightWhenUpsideDown() const override { return driver != Driver::None; }

private:
    void Balance(float forwardSpeed, float steerRadians);
};

}  // namespace platform::vehicles
