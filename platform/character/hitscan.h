#pragma once
// Hit-scan rounds: one ray from the muzzle to the aim point and on to the weapon's range. The
// first collider that is not part of the shooter (nor a trigger) stops the round; if it or one of
// its parents takes damage, it takes the round's damage. So a wall in front of a target shields
// it. A short-lived tracer and muzzle flash (meshes without colliders) show the shot.

#include <string>

#include "engine/math/vector3.h"
#include "platform/character/damage.h"

namespace engine {
class Transform;
}

namespace platform::character {

struct HitscanShot {
    engine::Vector3 origin;
    engine::Vector3 aimPoint;  // only its direction from origin matters
    float range = 100.0f;
    int layerMask = ~0;
    int damage = 10;
    std::string damageType = "Bullet";
    engine::Transform* sender = nullptr;  // never hit by its own round
    bool drawTracer = true;
};

struct HitscanResult {
    bool hit = false;
    engine::Vector3 point;  // the hit, or the end of the range
    engine::Transform* hitTransform = nullptr;
    IDamageReceiver* receiver = nullptr;  // damaged, when the hit object has one
};

HitscanResult FireHitscan(const HitscanShot& shot);

// A box stretched from A to B shown for SECONDS, and a ball for a muzzle flash or a blast; both are
// lent from pools of glows that switch themselves off (see glow_pool.h).
void SpawnTracer(const engine::Vector3& a, const engine::Vector3& b, float seconds = 0.05f);
void SpawnFlash(const engine::Vector3& at, float radius, float seconds = 0.05f);

}  // namespace platform::character
