#pragma once
// The driving rig of a play scene: everything the player needs to get into any car and drive it,
// switch its camera views and get out again, and to board the helicopter, fly it and leave it by
// parachute. BuildDrivingRig puts the player's third-person camera under a rig object (the
// hand-over switches its first child), adds the shared vehicle camera (handed to the scene's
// traffic controller, made when there is none), GameControl with the driving controls, the
// vehicle-entry component wired to GameControl's get-in and get-out, the driving HUD (speed, gear,
// view and get-out buttons, on-screen pedals, the get-in hint and button), and the helicopter on
// the pad at HELIPAD with its manager, engine buttons, control panel, pilot and fade.

#include "engine/core/game_object.h"
#include "engine/math/vector3.h"

namespace game::scenes {

struct DrivingRig {
    engine::GameObject* control = nullptr;     // "GameControl"
    engine::GameObject* entry = nullptr;       // "VehicleEntry"
    engine::GameObject* helicopter = nullptr;  // "Helicopter"
};

// PLAYER and CAMERA (her third-person camera) as the play scene built them.
DrivingRig BuildDrivingRig(engine::GameObject& player, engine::GameObject& camera, const engine::Vector3& helipad,
                           float helicopterYaw);

// The play city's part: the rig with the helicopter on the plaza's "Helipad", and a sedan parked
// at the kerb of the first street, with "DrivingSpots/CarDoorSpot" beside its driver's door
// (where a script sets her down to take it), and a sound manager for the car radio when the scene
// has none. STREET is the start of the first mission.
DrivingRig BuildCityDriving(engine::GameObject& player, engine::GameObject& camera, const engine::Vector3& street);

}  // namespace game::scenes
