/*
 * Flies rockets and resolves blasts. Launch builds the rocket object and fills in its flight data,
 * FixedUpdate sweeps it forward step by step, and a hit or the end of its lifetime leads to
 * ExplodeNow, which hands the position to Explode. Explode also works without a rocket: it
 * announces the blast, gathers receivers and bodies in one overlap query, pushes the bodies, and
 * deals the damage last, with ExplosionDamageAt setting the amount.
 */
#include "platform/character/projectile.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "platform/character/ai_hearing.h"
#include "platform/character/character_layers.h"
#include "platform/character/damage.h"
#include "platform/character/hitscan.h"

namespace platform::character {

int ExplosionDamageAt(const ExplosionSettings& s, float distance) {
    // Written as a negated comparison so that a NaN radius is refused along with zero and negative
    // ones.
    if (!(s.radius > 0.0f) || !std::isfinite(distance) || distance > s.radius) return 0;
    const float t = std::clamp(distance / s.radius, 0.0f, 1.0f);
    const float minFraction = std::clamp(std::isfinite(s.minDamageFraction) ? s.minDamageFraction : 0.0f, 0.0f, 1.0f);
    // With radius 4, damage 100 and minDamageFraction 0.1, a distance of 2 gives t = 0.5 and a
    // fraction of 0.55, so 55 damage; at 4 it is 10, and just beyond that 0.
    const float fraction = 1.0f - t * (1.0f - minFraction);
    return static_cast<int>(std::lround(static_cast<float>(s.damage) * fraction));
}

engine::Event<const engine::Vector3&>& ExplosionEvents() {
    // One event shared by the whole program, built on the first call, so listeners can subscribe
    // however early they start.
    static engine::Event<const engine::Vector3&> event;
    return event;
}

int Explode(const engine::Vector3& center, const ExplosionSettings& s, engine::Transform* sender) {
    ExplosionEvents().Invoke(center);
    // A blast is heard twice as far as a shot: the street clears and the hostile close in.
    AIHearing::ReportNoise(center, 2 * AIHearing::kShotRadius, sender ? &sender->root()->gameObject() : nullptr);
    struct Victim {
        IDamageReceiver* receiver;
        float distance;
        engine::Vector3 point;
    };
    // Receivers are collected first and hurt after the loop, because a character may own several
    // colliders and its nearest one is known only when all have been looked at.
    std::vector<Victim> victims;
    std::vector<engine::Rigidbody*> bodies;
    std::array<engine::Collider*, 128> found{};
    const int n = engine::Physics::OverlapSphereNonAlloc(center, std::max(s.radius, 0.0f), found, s.layerMask,
                                                         engine::QueryTriggerInteraction::Ignore);
    for (int i = 0; i < n; ++i) {
        engine::Collider* collider = found[static_cast<std::size_t>(i)];
        if (!collider) continue;
        // The distance is taken to the collider's bounds, not to its exact surface.
        const engine::Vector3 nearest = collider->bounds().ClosestPoint(center);
        const float distance = engine::Vector3::Distance(nearest, center);
        if (auto* receiver = collider->gameObject().GetComponentInParent<IDamageReceiver>()) {
            auto it = std::find_if(victims.begin(), victims.end(),
                                   [&](const Victim& v) { return v.receiver == receiver; });
            if (it == victims.end()) victims.push_back({receiver, distance, nearest});
            else if (distance < it->distance) *it = {receiver, distance, nearest};
        }
        if (engine::Rigidbody* body = collider->attachedRigidbody();
            body && !body->isKinematic() && std::find(bodies.begin(), bodies.end(), body) == bodies.end()) {
            bodies.push_back(body);
            engine::Vector3 away = body->position() - center;
            // Raising the vector before it is normalized only tilts the push upwards; its strength
            // still comes from force and falloff alone.
            away.y += s.upwardsModifier;
            // Unlike damage, the push fades to nothing at the edge: an impulse of 12 with radius 4
            // is 6 at distance 2 and 0 at 4.
            const float falloff = s.radius > 0.0f ? std::clamp(1.0f - distance / s.radius, 0.0f, 1.0f) : 0.0f;
            body->AddForce(away.normalized() * (s.force * falloff), engine::ForceMode::Impulse);
        }
    }
    int damaged = 0;
    for (const Victim& v : victims) {
        Damage damage(ExplosionDamageAt(s, v.distance));
        // Receivers whose damage rounds to zero are neither called nor counted.
        if (damage.damageValue <= 0) continue;
        damage.sender = sender;
        // The receiver interface is not itself a component, so the cast finds the object behind
        // it; a receiver that is no component is still damaged.
        if (auto* owner = dynamic_cast<engine::Component*>(v.receiver)) damage.receiver = &owner->transform();
        damage.hitPosition = v.point;
        damage.damageType = s.damageType;
        damage.ignoreDefense = true;  // no guard stops a blast
        v.receiver->TakeDamage(damage);
        ++damaged;
    }
    SpawnFlash(center, s.radius * 0.5f, 0.3f);
    return damaged;
}

Projectile* Projectile::Launch(const engine::Vector3& origin, const engine::Vector3& dir,
                               const ExplosionSettings& explosion, engine::Transform* sender, float speed) {
    engine::GameObject* go = engine::GameObject::Create("Rocket");
    go->set_layer(kProjectileLayer);
    go->transform().set_position(origin);
    engine::Vector3 d = dir.normalized();
    // A direction of no length falls back to the sender's facing, or to world forward without a
    // sender. FixedUpdate multiplies direction by metres, so it has to be a unit vector.
    if (d.sqrMagnitude() == 0.0f) d = sender ? sender->forward() : engine::Vector3::forward();
    go->transform().set_rotation(engine::Quaternion::LookRotation(d));
    go->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Capsule(0.06f, 0.4f);
    go->AddComponent<engine::MeshRenderer>()->material()->SetColor("_EmissionColor", {1.0f, 0.4f, 0.1f, 1.0f});
    auto* p = go->AddComponent<Projectile>();
    p->direction = d;
    p->explosion = explosion;
    p->sender = sender;
    p->speed = speed;
    return p;
}

void Projectile::FixedUpdate() {
    if (exploded) return;
    const float dt = engine::Time::fixedDeltaTime;
    age += dt;
    const float step = std::max(speed, 0.0f) * dt;
    engine::Transform* root = sender ? sender.Get()->root() : nullptr;
    const engine::Vector3 from = transform().position();
    std::array<engine::RaycastHit, 16> hits{};
    // The whole step is swept, not just its end point: at 30 m/s and 0.02 s the rocket moves 0.6
    // m, enough to jump over a thin wall. With zero or negative speed it hangs in place until its
    // lifetime ends.
    const int n = step > 0.0f
                      ? engine::Physics::SphereCastNonAlloc(from, collisionRadius, direction, hits, step,
                                                            collisionLayers, engine::QueryTriggerInteraction::Ignore)
                      : 0;
    const engine::RaycastHit* first = nullptr;
    for (int i = 0; i < n; ++i) {
        const engine::RaycastHit& h = hits[static_cast<std::size_t>(i)];
        // Everything under the sender's root is passed through, so the rocket does not burst on
        // the one who fired it or on what they carry.
        if (!h.transform || (root && (h.transform == root || h.transform->IsChildOf(*root)))) continue;
        if (&h.transform->gameObject() == &gameObject()) continue;
        // The nearest hit is picked by comparison, so the order of the results does not matter.
        if (!first || h.distance < first->distance) first = &h;
    }
    if (first) {
        // Moving to the point of contact first makes the blast start there, since ExplodeNow reads
        // the position from the transform.
        transform().set_position(from + direction * first->distance);
        ExplodeNow();
        return;
    }
    transform().set_position(from + direction * step);
    if (age >= lifeTime) ExplodeNow();
}

void Projectile::ExplodeNow() {
    if (exploded) return;
    // Set before anything is called, so a listener or damage handler that calls ExplodeNow again
    // returns at once instead of starting a second blast. The object is destroyed last, after
    // onExplode has been told.
    exploded = true;
    const engine::Vector3 at = transform().position();
    Explode(at, explosion, sender.Get());
    onExplode.Invoke(at);
    engine::Destroy(&gameObject());
}

void Projectile::Reflect(engine::TypeBuilder<Projectile>& t) {
    t.Base<engine::Behaviour>()
        .Field("speed", &Projectile::speed)
        .Field("lifeTime", &Projectile::lifeTime)
        .Field("collisionRadius", &Projectile::collisionRadius)
        .Field("collisionLayers", &Projectile::collisionLayers)
        .Field("sender", &Projectile::sender)
        .Field("exploded", &Projectile::exploded)
        .Field("age", &Projectile::age)
        .Operation("ExplodeNow", &Projectile::ExplodeNow);
}

}  // namespace platform::character
