#include "game/vehicles/impact/vehicle_impact.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/player/player_chains.h"
#include "platform/character/damage.h"
#include "platform/character/hit_reaction.h"
#include "platform/vehicles/vehicle_controller.h"
#include "platform/vehicles/vehicle_models.h"

namespace game {

namespace {

// The health controller of the person COLLIDER belongs to: on its object or above it.
krHealthController* PersonOf(engine::GameObject& hit) {
    for (engine::Transform* t = &hit.transform(); t; t = t->parent())
        if (auto* health = t->gameObject().GetComponent<krHealthController>()) return health;
    return nullptr;
}

}  // namespace

engine::Transform* VehicleImpact::Culprit() const {
    if (engine::Transform* driver = driverTransform.Get()) return driver;
    const auto* controller = gameObject().GetComponent<platform::vehicles::VehicleController>();
    if (controller && controller->driver == platform::vehicles::Driver::Player)
        if (engine::GameObject* player = engine::GameObject::FindWithTag("Player")) return &player->transform();
    return &const_cast<VehicleImpact*>(this)->transform();
}

int VehicleImpact::DamageFor(float speed, float health) const {
    if (!std::isfinite(speed) || speed < minSpeed) return 0;
    if (speed >= killSpeed) return static_cast<int>(std::ceil(std::max(health, 1.0f))) + 1;
    return std::max(1, static_cast<int>(std::lround((speed - minSpeed) * damagePerSpeed)));
}

int VehicleImpact::Strike(krHealthController& victim, float speed, const engine::Vector3& direction,
                          const engine::Vector3& point) {
    if (victim.isDead) return 0;
    const double now = engine::Time::fixedTime;
    const int id = victim.GetInstanceID();
    std::erase_if(recent_, [&](const Recent& r) { return now - r.time >= rehitSeconds; });
    if (std::any_of(recent_.begin(), recent_.end(), [&](const Recent& r) { return r.victim == id; })) return 0;
    const int amount = DamageFor(speed, victim.currentHealth);
    if (amount <= 0) return 0;
    recent_.push_back({id, now});
    ++hits_;

    platform::character::Damage damage(amount);
    damage.sender = Culprit();
    damage.receiver = &victim.transform();
    damage.hitPosition = point;
    damage.damageType = "Vehicle";
    engine::Vector3 away = direction;
    away.y = 0;
    away = away.sqrMagnitude() > 1e-6f ? away.normalized() : victim.transform().position() - transform().position();
    away.y = 0;
    if (away.sqrMagnitude() > 1e-6f) away = away.normalized();
    engine::GameObject& person = victim.gameObject();
    // The body the blow kills falls away from the car: the ragdoll hears of it first.
    platform::character::NoteBlow(person, damage);
    victim.TakeDamage(damage);
    if (!victim.isDead)
        if (auto* body = person.GetComponent<engine::Rigidbody>(); body && !body->isKinematic())
            body->AddForce(away * (speed * shoveShare) + engine::Vector3(0, 2.0f, 0),
                           engine::ForceMode::VelocityChange);
    return amount;
}

void VehicleImpact::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject) return;
    krHealthController* victim = PersonOf(*collision.gameObject);
    if (!victim) return;
    const auto* own = gameObject().GetComponent<engine::Rigidbody>();
    // Only a moving vehicle does harm: someone walking into a parked car is not run over.
    if (!own || own->velocity().magnitude() < minSpeed * 0.5f) return;
    const engine::Vector3 blow = collision.relativeVelocity * -1.0f;  // the vehicle's motion against the person
    const engine::Vector3 point = collision.contacts.empty() ? victim->transform().position()
                                                             : collision.contacts.front().point;
    Strike(*victim, blow.magnitude(), blow, point);
}

void VehicleImpact::Reflect(engine::TypeBuilder<VehicleImpact>& t) {
    t.Base<engine::Behaviour>()
        .Field("minSpeed", &VehicleImpact::minSpeed)
        .Field("killSpeed", &VehicleImpact::killSpeed)
        .Field("damagePerSpeed", &VehicleImpact::damagePerSpeed)
        .Field("driverTransform", &VehicleImpact::driverTransform)
        .Property("hits", [](VehicleImpact& v) { return v.hits(); });
}

void InstallVehicleImpacts() {
    platform::vehicles::SetVehicleFitting([](engine::GameObject& root) {
        if (!root.GetComponent<VehicleImpact>()) root.AddComponent<VehicleImpact>();
    });
}

}  // namespace game
