#pragma once
// The city's people and pursuit cars as prefabs: "Civilian" and "Pedestrian" (walkers that flee),
// "PoliceOfficer", "Gangster", and the cars "PoliceCar" and "GangsterCar" that carry their crews.
// Each character is the AI character of its role with the game's death handling: its death event
// reports to the wanted level once (AIDeath), hides the body later, and a civilian is removed when
// far and unseen or shortly after dying (DestroyObject).

namespace game::scenes {

inline constexpr const char* kCivilianPrefab = "Civilian";
inline constexpr const char* kPedestrianPrefab = "Pedestrian";
inline constexpr const char* kPolicePrefab = "PoliceOfficer";
inline constexpr const char* kGangsterPrefab = "Gangster";
inline constexpr const char* kPoliceCarPrefab = "PoliceCar";
inline constexpr const char* kGangsterCarPrefab = "GangsterCar";

// Registers the prefabs above (again, harmlessly, when called twice).
void RegisterPeoplePrefabs();

}  // namespace game::scenes
