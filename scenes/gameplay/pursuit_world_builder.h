#pragma once
// The pursuit world's volumes in the play city: speed zones (triggers tagged "AISpeedChecker" that
// hold chasing cars to 10 m/s) on three streets near the middle, a covered garage outside the
// west side of the ring with its IndoorCheck, and a TrafficTrigger in the garage that switches
// off a block of parked cars on the far side of the city while she is inside.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/vector3.h"

namespace game::scenes {

namespace pursuit_world {
// Centre and size of each speed zone, and of the garage's inside.
struct Box {
    engine::Vector3 centre;
    engine::Vector3 size;
};
std::vector<Box> SpeedZones();
Box GarageInside();
}  // namespace pursuit_world

void BuildPursuitWorld();

}  // namespace game::scenes
