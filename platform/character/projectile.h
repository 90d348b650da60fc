#pragma once
// Projectile: a rocket (or grenade) flying in a straight line until it touches something that is
// not its sender, or its lifetime runs out, then exploding.
//
// The explosion finds every collider within explosionRadius and damages each IDamageReceiver
// once, by the distance from the blast centre to the nearest point of its nearest collider:
// full damage at the centre, falling linearly to minDamageFraction of it at the radius edge.
// Walls do not shield (a rocket's blast wraps round cover in this game). Each rigidbody caught
// gets one impulse away from the centre, scaled by the same falloff.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace engine {
class Transform;
}

namespace platform::character {

struct ExplosionSettings {
    float radius = 4.0f;
    int damage = 100;
    float minDamageFraction = 0.1f;
    float force = 12.0f;  // impulse at the centre, newton-seconds
    float upwardsModifier = 0.5f;
    int layerMask = ~0;
    std::string damageType = "Explosion";
};

// Damage at DISTANCE from the centre under SETTINGS; 0 beyond the radius.
int ExplosionDamageAt(const ExplosionSettings& settings, float distance);
// Blasts at CENTER on behalf of SENDER (who can be hurt by their own rocket); answers how many
// receivers took damage.
int Explode(const engine::Vector3& center, const ExplosionSettings& settings, engine::Transform* sender);
// Every blast Explode sets off, with its centre (what the game's sound listens to).
engine::Event<const engine::Vector3&>& ExplosionEvents();

class Projectile : public engine::Behaviour {
public:
    float speed = 30.0f;    // metres per second
    float lifeTime = 5.0f;  // seconds before it explodes in the air
    float collisionRadius = 0.1f;
    int collisionLayers = ~0;
    ExplosionSettings explosion;
    engine::Ref<engine::Transform> sender;
    engine::Vector3 direction = engine::Vector3::forward();
    bool exploded = false;
    float age = 0.0f;

    engine::Event<const engine::Vector3&> onExplode;

    // Builds a rocket object at ORIGIN flying along DIRECTION.
    static Projectile* Launch(const engine::Vector3& origin, const engine::Vector3& direction,
                              const ExplosionSettings& explosion, engine::Transform* sender, float speed = 30.0f);

    void FixedUpdate() override;
    void ExplodeNow();

    static void Reflect(engine::TypeBuilder<Projectile>& t);
};

}  // namespace platform::character
