#pragma once
// DroneFlier: what the drone camera needs of a flier it may pick. The flight model lives in the
// game; the camera sees it only through this, found on the flier's object among its components.

namespace platform::drone {

class DroneFlier {
public:
    virtual ~DroneFlier() = default;
    // The flier's smoothed yaw in degrees: the camera turns with it.
    virtual float DroneYRotation() const = 0;
    // Whether it is flying now (its flight component enabled on an active object): only a flier
    // that flies can be picked.
    virtual bool DroneFlying() const = 0;
};

}  // namespace platform::drone
