#pragma once
// The city the game is played in: a grid of blocks with streets between and around them, built
// procedurally in the scene being built. Each block is a raised sidewalk slab split into four lots
// by a cross of alleys, a building on each lot; one inner block is left open as a plaza with a
// helipad. Streets are "Road" on the navmesh, sidewalks, alleys, crossings and the plaza are
// "Walkable", buildings and props are solid ("Not Walkable"). A few low buildings carry a flat
// walkable roof slab and a ladder (a trigger tagged "Ladder") up their alley side.
// The ground ends in a glowing rail with a wall over it ("City/Bounds"), so nothing driven or
// flown leaves the world. The city root
// carries the scene's RoadNetwork: a lane each way along every street, right-hand traffic, a node
// at every intersection.
//
// Invariants: everything hangs under one root named "City"; one seed always gives the same layout
// (every random choice comes from one engine::Random seeded with it); the grid geometry below does
// not depend on the seed, only what stands on it does.

#include <cstdint>

#include "engine/math/vector3.h"

namespace game::scenes {

namespace city {
inline constexpr int kBlocksPerSide = 4;
inline constexpr float kBlockSize = 40.0f;  // sidewalk slab edge, metres
inline constexpr float kStreetWidth = 12.0f;
inline constexpr float kPitch = kBlockSize + kStreetWidth;
inline constexpr float kSidewalkWidth = 3.0f;  // ring between the street and the lots
inline constexpr float kAlleyWidth = 4.0f;
inline constexpr float kCrossingWidth = 3.0f;
inline constexpr float kCurbHeight = 0.15f;
inline constexpr float kRoadHeight = 0.02f;
inline constexpr int kRooftops = 4;
// Traffic: one lane each way, its centre line this far right of the street's.
inline constexpr float kLaneOffset = 3.0f;
inline constexpr float kLaneWidth = kStreetWidth / 2;
inline constexpr float kStreetSpeedLimit = 13.9f;  // m/s, 50 km/h
inline constexpr float kRingSpeedLimit = 16.7f;    // 60 km/h on the ring road

// The centre line of street K (0..kBlocksPerSide) along either axis; the outer two ring the city.
constexpr float StreetLine(int k) { return (static_cast<float>(k) - kBlocksPerSide / 2.0f) * kPitch; }
// The centre of block I along either axis (0..kBlocksPerSide-1).
constexpr float BlockCentre(int i) { return StreetLine(i) + kPitch / 2.0f; }
}  // namespace city

// Builds the city in the scene being built (or the active one), with its camera, moonlight and sky.
void BuildCity(std::uint64_t seed);

}  // namespace game::scenes
