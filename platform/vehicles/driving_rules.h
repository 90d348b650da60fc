#pragma once
// Driving rules: the AI driver's decisions as plain functions of what it sees, so each can be
// checked alone, without a car or a physics world. AiDriver feeds them its car's pose and speed,
// its lane and what its look-ahead cast found, and turns their answers into SetInput.
//
// Conventions: flat (x, z) geometry in the game's left-handed frame (+x right, +z forward, a
// positive steer turns right); speeds in m/s, distances in metres, times in seconds.

#include "engine/math/vector3.h"
#include "platform/vehicles/road_network.h"

namespace platform::vehicles::driving {

// How hard the driver brakes when it plans to (comfortably, not in an emergency), m/s^2.
inline constexpr float kComfortDecel = 4.0f;
// Gap kept to what is stopped ahead, from the front bumper: to a car, and to a person (wider, so
// nobody is brushed and the player sees the car has stopped for her).
inline constexpr float kCarGap = 2.5f;
inline constexpr float kPersonGap = 4.0f;
// Speeds through a crossing by the kind of turn (the right turn hugs the kerb corner).
inline constexpr float kRightTurnSpeed = 4.5f;
inline constexpr float kLeftTurnSpeed = 6.0f;
inline constexpr float kUTurnSpeed = 3.0f;
// Stuck: moving slower than this while wanting to move.
inline constexpr float kStuckSpeed = 0.5f;
inline constexpr float kBackOffAfter = 4.0f;   // stuck this long: back off and take another way
inline constexpr float kRecycleAfter = 12.0f;  // stuck this long and unseen: recycled
inline constexpr float kBackOffFor = 1.5f;     // how long it reverses

// Steer -1..1 that takes a car at POSITION heading FORWARD onto the arc through TARGET (pure
// pursuit: the curvature 2 sin(alpha) / distance, turned into a wheel angle for WHEELBASE and
// scaled by the largest wheel angle MAXSTEERDEGREES). A target behind the car steers full lock
// towards its side; a target on the car answers 0.
float PursuitSteer(const engine::Vector3& position, const engine::Vector3& forward, const engine::Vector3& target,
                   float wheelbase, float maxSteerDegrees);

// How far ahead the driver aims at SPEED: further the faster it goes, within sane bounds.
float LookAhead(float speed);

// The highest speed from which the car can still slow to ENDSPEED within DISTANCE at kComfortDecel.
float SpeedToReach(float distance, float endSpeed);

// The speed to go through a crossing turning TURN, at most LIMIT.
float TurnSpeed(LaneTurn turn, float limit);

// The speed the lane allows LEFT metres before its end when the car will turn TURN there: the
// lane's LIMIT, lowered so that the car is down to the turn's speed by the crossing.
float LaneSpeed(float limit, float left, LaneTurn turn);

// What the look-ahead found: nothing, another car, a person, or the player (whom the car always
// stops for, never edges up to).
enum class Obstacle { None, Vehicle, Person, Player, Other };

// The speed allowed with an obstacle of kind KIND DISTANCE metres ahead of the front bumper moving
// away at AHEADSPEED (0 when unknown or stopped; a car coming towards counts as stopped).
float FollowSpeed(Obstacle kind, float distance, float aheadSpeed);

struct Pedals {
    float throttle = 0;  // -1..1
    float brake = 0;     // 0..1
    bool handbrake = false;
};

// Pedals that bring SPEED (signed, forward positive) to TARGET (0 or more): throttle in proportion
// to the shortfall, the brake when too fast, and the hand brake holding a car that has stopped for
// a target of 0.
Pedals PedalsFor(float speed, float target);

// The stuck clock: how long the car has moved slower than kStuckSpeed while it wanted to go.
struct StuckClock {
    float seconds = 0;
    void Tick(float speed, bool wantsToMove, float dt);
    void Reset() { seconds = 0; }
};

}  // namespace platform::vehicles::driving
