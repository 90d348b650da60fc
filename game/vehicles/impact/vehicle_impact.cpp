#include "game/vehicles/impact/vehicle_impact.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "game/combat/player/player_chains.h"
#include "platform/character/damage.h"
#include "platform/character/ai_controller_interface.h"
#include "platform/character/hit_reaction.h"
#include "platform/character/ragdoll.h"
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
    int amount = DamageFor(speed, victim.currentHealth);
    const auto* controller = gameObject().GetComponent<platform::vehicles::VehicleController>();
    if (!aiDriversKill && controller && controller->driver == platform::vehicles::Driver::AI)
        amount = std::min(amount, static_cast<int>(std::ceil(victim.currentHealth)) - 1);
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
    if (victim.isDead) return amount;
    const engine::Vector3 shove = away * (speed * shoveShare) + engine::Vector3(0, 2.0f, 0);
    if (speed >= knockDownSpeed)
        if (auto* ai = person.GetComponent<platform::character::IAIController>();
            ai && ai->KnockDown(knockDownSeconds)) {
            if (auto* ragdoll = person.GetComponentInChildren<platform::character::Ragdoll>(true))
                ragdoll->AddImpact(point, shove);
            return amount;
        }
    if (auto* body = person.GetComponent<engine::Rigidbody>(); body && !body->isKinematic())
        body->AddForce(shove, engine::ForceMode::VelocityChange);
    return amount;
}

void VehicleImpact::FixedUpdate() {
    auto* own = gameObject().GetComponent<engine::Rigidbody>();
    preStepVelocity_ = own ? own->velocity() : engine::Vector3::zero();
    if (passed_.empty()) return;
    // Solid again to people struck a while ago once they are clear of the car.
    const double now = engine::Time::fixedTime;
    auto world = engine::PhysicsWorld::Current();
    std::erase_if(passed_, [&](const PassedThrough& p) {
        engine::Rigidbody* body = p.body.Get();
        if (!body) return true;
        if (now - p.since < rehitSeconds) return false;
        if (engine::Vector3::Distance(body->transform().position(), transform().position()) < 6.0f) return false;
        if (own && world) world->IgnoreCollision(*own, *body, false);
        return true;
    });
}

void VehicleImpact::PassThrough(engine::Rigidbody& person) {
    auto* own = gameObject().GetComponent<engine::Rigidbody>();
    auto world = engine::PhysicsWorld::Current();
    if (!own || !world || own == &person) return;
    world->IgnoreCollision(*own, person, true);
    passed_.push_back({engine::Ref<engine::Rigidbody>(&person), engine::Time::fixedTime});
    // The car goes on as it came, less what it gave the person.
    const float theirs = person.isKinematic() ? personMass : person.mass();
    own->set_velocity(preStepVelocity_ * (own->mass() / (own->mass() + theirs)));
}

void VehicleImpact::OnCollisionEnter(const engine::Collision& collision) {
    if (!collision.gameObject) return;
    krHealthController* victim = PersonOf(*collision.gameObject);
    if (!victim) return;
    // Only a moving vehicle does harm: someone walking into a parked car is not run over.
    if (preStepVelocity_.magnitude() < minSpeed) return;
    // The solver starts pushing a moment before the bodies touch, so by the time the contact is
    // heard the person may already be moving with the car and their relative speed says little.
    // The blow is the car's own speed before this step towards her (against the contact's normal,
    // which points from her to the car), or the relative speed when that is more.
    engine::Vector3 towards = victim->transform().position() - transform().position();
    if (!collision.contacts.empty()) {
        engine::Vector3 normal;
        for (const engine::ContactPoint& c : collision.contacts) normal += c.normal;
        towards = normal * -1.0f;
    }
    towards.y = 0;
    towards = towards.sqrMagnitude() > 1e-6f ? towards.normalized() : transform().forward();
    const float closing = engine::Vector3::Dot(preStepVelocity_, towards);
    const float speed = std::max(closing, collision.relativeVelocity.magnitude());
    const engine::Vector3 point = collision.contacts.empty() ? victim->transform().position()
                                                             : collision.contacts.front().point;
    if (Strike(*victim, speed, towards * speed, point) <= 0) return;
    engine::Rigidbody* body = collision.rigidbody ? collision.rigidbody
                                                  : victim->gameObject().GetComponent<engine::Rigidbody>();
    if (body) PassThrough(*body);
}

void VehicleImpact::Reflect(engine::TypeBuilder<VehicleImpact>& t) {
    t.Base<engine::Behaviour>()
        .Field("minSpeed", &VehicleImpact::minSpeed)
        .Field("killSpeed", &VehicleImpact::killSpeed)
        .Field("knockDownSpeed", &VehicleImpact::knockDownSpeed)
        .Field("knockDownSeconds", &VehicleImpact::knockDownSeconds)
        .Field("damagePerSpeed", &VehicleImpact::damagePerSpeed)
        .Field("aiDriversKill", &VehicleImpact::aiDriversKill)
        .Field("driverTransform", &VehicleImpact::driverTransform)
        .Property("hits", [](VehicleImpact& v) { return v.hits(); });
}

void InstallVehicleImpacts() {
    platform::vehicles::SetVehicleFitting([](engine::GameObject& root) {
        if (!root.GetComponent<VehicleImpact>()) root.AddComponent<VehicleImpact>();
    });
}

}  // namespace game
