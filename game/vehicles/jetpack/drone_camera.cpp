/*
 * Exposes DroneCamera to reflection with the follow camera as its base.
 */
#include "game/vehicles/jetpack/drone_camera.h"

namespace game {

void DroneCamera::Reflect(engine::TypeBuilder<DroneCamera>& t) { t.Base<platform::drone::DroneFollowCamera>(); }

}  // namespace game
