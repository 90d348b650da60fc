#pragma once
// Dormant traffic: how an AI driver's car far from the player and out of every camera's sight
// drives on without its physics. A dormant car's body is kinematic and follows its lane's centre
// line at a pace its driver keeps (the lane's speed, slowing behind the vehicle ahead), with no
// wheel rays, no controller and no look-ahead cast: fast-forwarded, a third of the city's traffic
// costs a few vector sums per step instead of a car's physics. It wakes, on its wheels and at its
// pace, as soon as the player comes near or any camera could see it; the distances differ so a car
// at the edge does not switch back and forth, and the box a camera must not see is wider than the
// car by more than it travels in a frame, so it wakes before it shows.
//
// Conventions: flat (x, z) distances, metres and m/s as in driving_rules.h.

#include <span>

#include "engine/math/vector3.h"

namespace platform::vehicles {
class VehicleController;
}

namespace platform::vehicles::dormancy {

// A car goes dormant beyond kSleepDistance of everyone who could meet it and wakes within
// kWakeDistance.
inline constexpr float kSleepDistance = 70.0f;
inline constexpr float kWakeDistance = 60.0f;
// The box round a car that no camera may see while it sleeps.
inline constexpr float kSightBoxWidth = 16.0f;
inline constexpr float kSightBoxHeight = 4.0f;
// A car goes dormant only while it cruises at this pace or more.
inline constexpr float kMinSpeed = 3.0f;
// How fast a dormant car gathers and sheds pace, m/s^2.
inline constexpr float kSpeedUp = 2.5f;
inline constexpr float kSlowDown = 6.0f;
// Half the length of a car, for the gap to one ahead measured centre to centre.
inline constexpr float kHalfCarLength = 2.3f;
// What counts as ahead on its way: within this of its heading line, as near as the look-ahead's
// sphere meets a car's side; a car parked at the kerb (2 m off the centre line) is passed.
inline constexpr float kAheadHalfWidth = 1.6f;

// Whether a car at POSITION may stay (DORMANT) or go dormant: every place in MEETERS (the player,
// cars she drives) lies far enough, and no camera sees the box round it.
bool MayDoze(const engine::Vector3& position, std::span<const engine::Vector3> meeters, bool dormant);

// The nearest vehicle in the vehicles' registry ahead of SELF (at POSITION heading FORWARD) on its
// way within RANGE: the gap from SELF's front (FRONTOFFSET ahead of its root) to that vehicle's
// rear, and its speed along FORWARD. False when there is none.
bool VehicleAhead(const VehicleController& self, const engine::Vector3& position, const engine::Vector3& forward,
                  float frontOffset, float range, float& gap, float& speedAlong);

// SPEED brought towards TARGET over DT at the dormant rates.
float Pace(float speed, float target, float dt);

}  // namespace platform::vehicles::dormancy
