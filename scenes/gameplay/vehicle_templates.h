#pragma once
// The vehicles the phone delivers, as the play scene holds them: one template per entry of the
// vehicle code table's template arrays (18 cars, 5 bikes, 2 tractors, 4 other vehicles, the
// helicopter), and the spawn points that follow the player.
//
// The cars and bikes are the vehicle models in the garage's own paints and tunings, each
// registered as a prefab "Garage_<Kind><k>" ("Garage_Car7"); the helicopter is the "Helicopter"
// prefab. A template is an empty object under the inactive "VehicleTemplates" that names its
// prefab, so holding thirty of them costs nothing, and a copy of one is a whole, drivable vehicle.

#include "engine/core/game_object.h"
#include "game/flow/session/game_manager.h"

namespace game::scenes {

// Registers the garage's prefabs (again is harmless) and fills MANAGER's template arrays.
void BuildVehicleTemplates(GameManager& manager);
// Four spawn points kept on the road beside PLAYER ("VehicleSpawnPoints/Point0".."Point3"), given
// to MANAGER as spawnPos.
void BuildVehicleSpawnPoints(GameManager& manager, engine::GameObject& player);

}  // namespace game::scenes
