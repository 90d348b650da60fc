#pragma once
// CarController: a four-wheeled car on its RaycastVehicle. The rear wheels drive; all four brake
// (the front ones a little harder); the front ones steer, less at speed. The hand brake locks the
// rear wheels and takes most of their grip, so the tail comes round. The pull towards the ground
// grows with the square of the speed (downforce), which with the body's mass at the ground keeps
// a car at full lock and full speed on its wheels.

#include "platform/vehicles/vehicle_controller.h"

namespace platform::vehicles {

class CarController : public VehicleController {
public:
    float frontBrakeShare = 0.6f;  // of the foot brake on the front wheels; the rest on the rear
    float handbrakeGrip = 0.3f;    // of `grip` left to the rear tyres under the hand brake
    // Drag of the air (per (m/s)^2) and of rolling, per kilogram: what slows a car left rolling.
    float airDrag = 0.0004f;
    float rollingDrag = 0.15f;

    static void Reflect(engine::TypeBuilder<CarController>& t);

protected:
    void Drive(const DriveControls& controls, float dt) override;
};

}  // namespace platform::vehicles
