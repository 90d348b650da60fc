#pragma once
// AIAccuracy: how often an AI gunner's round finds its target. The chance is a product of what a
// player can see and use: distance (close fire is dangerous, long range is not), the target's
// speed (a runner is hard to follow), cover (only part of her shows over or around an obstacle)
// and crouching (a smaller body). Rounds that are not meant to hit are aimed past the body, so
// every shot still flies through the world as a real round: walls stop it, a friend in the way
// holds it, a tracer shows it.
//
// Invariant: HitChance is always within 0..1 and finite, whatever the tuning or the conditions
// (bad numbers count as the safest reading: no hit).

#include "engine/math/vector3.h"

namespace platform::character {

struct AIAccuracy {
    float closeRange = 5.0f;       // metres; at or inside it the chance is closeHitChance
    float closeHitChance = 0.55f;  // 0..1
    float farRange = 30.0f;        // metres; at or beyond it the chance is farHitChance
    float farHitChance = 0.06f;    // 0..1
    float speedPenalty = 0.15f;    // per metre per second: the chance is divided by 1 + penalty x speed
    float coverFactor = 0.35f;     // multiplier while the target is partly hidden
    float crouchFactor = 0.6f;     // multiplier while the target crouches
};

struct ShotConditions {
    float distance = 0.0f;     // metres from the muzzle to the target
    float targetSpeed = 0.0f;  // metres per second, over the ground
    bool targetInCover = false;
    bool targetCrouching = false;
};

// The chance (0..1) that one round aimed at the target hits it.
float HitChance(const AIAccuracy& accuracy, const ShotConditions& conditions);

// Where a round meant to miss is aimed: TARGETPOINT moved sideways (and a little up or down) off
// the line from ORIGIN by 0.6 to 1.5 m, side and size picked by ROLL1 and ROLL2 (each 0..1), so it
// passes a standing body by a clear margin.
engine::Vector3 MissPoint(const engine::Vector3& origin, const engine::Vector3& targetPoint, float roll1, float roll2);

}  // namespace platform::character
