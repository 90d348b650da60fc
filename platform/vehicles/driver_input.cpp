#include "platform/vehicles/driver_input.h"

namespace platform::vehicles {

void DriverInput::Reset() {
    accelFwd = accelBack = steerAmount = 0;
    shift = brake = driving = jump = false;
}

}  // namespace platform::vehicles
