#pragma once
// The race round the city's outer ring of streets: eight glowing gates ("RaceTrack/Gate0".."Gate7",
// anticlockwise seen from above, two on each side of the ring), each with its Detector, NeonPipes
// arch, two point lights and a chime, under a TrackManager; and the lap and best-lap read-outs on
// a canvas of their own ("RaceHud"), on the left edge under the objective and the ad notice. A
// gate counts the player on foot or in a car she drives.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/math/vector3.h"

namespace game {
class TrackManager;
}

namespace game::scenes {

namespace race {
inline constexpr int kGateCount = 8;
inline constexpr float kGateWidth = 12.0f;  // the street's width
inline constexpr float kGateHeight = 5.0f;
inline constexpr int kRaceHudOrder = 7;  // over the player's HUD, under the crosshair
}  // namespace race

// Where gate I stands and the way through it (yaw, degrees), on the city's ring.
engine::Vector3 RaceGatePosition(int gate);
float RaceGateYaw(int gate);

// One gate at AT facing YAW under TRACK, as the TrackManager expects it.
engine::GameObject* BuildRaceGate(engine::Transform& track, int index, const engine::Vector3& at, float yaw);

// The whole track in the scene being built, and its read-outs.
TrackManager* BuildRaceTrack();

}  // namespace game::scenes
