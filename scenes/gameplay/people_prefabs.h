#pragma once
// The city's people and pursuit cars as prefabs: "Civilian" and "Pedestrian" (walkers that flee),
// "PoliceOfficer", "Gangster", and the pursuit cars "PoliceCar" and "GangsterCar" that chase the
// player and let their crews out (scenes/gameplay/pursuit_cars.h).
// Each character is the AI character of its role with the game's death handling: its death event
// reports to the wanted level once (AIDeath), hides the body later, and a civilian is removed when
// far and unseen or shortly after dying (DestroyObject).

#include <cstdint>

namespace game::scenes {

inline constexpr const char* kCivilianPrefab = "Civilian";
inline constexpr const char* kPedestrianPrefab = "Pedestrian";
inline constexpr const char* kPolicePrefab = "PoliceOfficer";
inline constexpr const char* kGangsterPrefab = "Gangster";
inline constexpr const char* kPoliceCarPrefab = "PoliceCar";
inline constexpr const char* kGangsterCarPrefab = "GangsterCar";

// Registers the prefabs above (again, harmlessly, when called twice).
void RegisterPeoplePrefabs();

// Each character built takes the next of a run of seeds for its variations (height, clothes,
// gun); this starts the run at FIRST, so a tool that plays many games in one process can make a
// game with the same seed build the same people whatever was played before it.
void SeedPeople(std::uint64_t first);

}  // namespace game::scenes
