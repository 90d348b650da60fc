/*
 * Clears the shared static controls together, so no held pedal or pending jump lingers.
 */
#include "platform/vehicles/driver_input.h"

namespace platform::vehicles {

void DriverInput::Reset() {
    accelFwd = 0;
    accelBack = 0;
    steerAmount = 0;
    shift = false;
    brake = false;
    driving = false;
    jump = false;
}

}  // namespace platform::vehicles
