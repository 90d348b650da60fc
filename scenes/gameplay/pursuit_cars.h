#pragma once
// The police and gangster pursuit cars as the wanted level spawns them: a navmesh agent (its area
// mask "Road" and "Walkable": the crossings that join the streets are walkable) carrying
// MoveTowardAi or Gangstergroup, with the car body riding under it. The body is the vehicle
// package's model ("Car_Police", "Car_Gangster") when one is registered and whole, else a plain
// box car of the same layout; its rigid body rides kinematic, its collision body, controller, AI
// driver, components and despawner switched off until the stop. Its "Seats" are the crew's
// seats; police cars wail while they chase.

#include "engine/core/game_object.h"

namespace game::scenes {

enum class PursuitKind { Police, Gangsters };

// Builds the pursuit car onto ROOT (a prefab factory's root).
void BuildPursuitCar(engine::GameObject& root, PursuitKind kind);

}  // namespace game::scenes
