#pragma once
// The gameplay scene's vehicles: moving traffic (the traffic controller's vehicle half, each car
// driven by an AiDriver and cleared away far and unseen by a DestroyObject) and a few cars parked
// at the kerbs with nobody in them, for the player to take.

namespace platform::vehicles {
class TrafficController;
}

namespace game::scenes {

inline constexpr int kMovingTraffic = 30;
inline constexpr int kParkedCars = 6;
// Far enough that a car leaving is long out of the picture; beyond the controller's spawn ring.
inline constexpr float kTrafficClearDistance = 140.0f;

// Sets up TRAFFIC's vehicle half and parks the cars. Needs the city's road network and the
// vehicle models (registered here when they are not yet).
void BuildTraffic(platform::vehicles::TrafficController& traffic);

}  // namespace game::scenes
