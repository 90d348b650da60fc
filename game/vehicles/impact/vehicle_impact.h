#pragma once
// VehicleImpact: what a moving car or bike does to a person it runs into. The person (anything
// with a krHealthController on the object it hits or above it) is hurt by the speed of the blow,
// shoved off the bonnet and plays its hit reaction; from knockDownSpeed on the blow knocks them
// off their feet (they lie a moment and get up again); at killSpeed or more the blow kills, and the
// body, a ragdoll, falls away from the car. The harm is the driver's doing: the damage's sender is
// driverTransform when set, the player's transform while the player drives, else the vehicle
// itself, so a person the player runs over counts as the player's kill.
//
// A person does not stop the car like a post (people walking under their navigation are kinematic
// bodies): once struck, the vehicle passes through her and keeps its speed, less the share of its
// momentum the blow gave her, and meets her body again once they are apart.
//
// A car under an AI driver (the traffic) knocks people down and hurts them but never kills: every
// civilian's death raises the wanted level against the player, and a street where the traffic ran
// people over lit her stars (and sent officers at her) for deaths she had no part in.
//
// Invariants: a vehicle slower than minSpeed hurts nobody (a person walking into a parked car);
// one person is hit at most once per rehitSeconds, however long the contact lasts; the dead are
// left alone.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace engine {
class Rigidbody;
}

namespace game {

class krHealthController;

class VehicleImpact : public engine::Behaviour {
public:
    float minSpeed = 2.5f;        // m/s of the blow below which nobody is hurt
    float killSpeed = 12.0f;      // m/s of the blow that kills
    float knockDownSpeed = 5.0f;  // m/s of a blow that does not kill but knocks the person over
    float knockDownSeconds = 2.5f;
    float damagePerSpeed = 9.0f;  // health per m/s above minSpeed
    bool aiDriversKill = false;   // whether a blow from an AI-driven vehicle may kill
    float shoveShare = 0.6f;      // of the blow's speed the person is thrown at
    float rehitSeconds = 1.0f;
    float personMass = 70.0f;  // kilograms a blow is shared with when the person's own body says nothing
    engine::Ref<engine::Transform> driverTransform;

    // Strikes VICTIM with a blow of SPEED m/s along DIRECTION at POINT; answers the damage done
    // (0 for a blow too slow, a person just hit, or the dead).
    int Strike(krHealthController& victim, float speed, const engine::Vector3& direction, const engine::Vector3& point);
    // Who answers for the harm this vehicle does now.
    engine::Transform* Culprit() const;
    // The damage a blow of SPEED does to a person with HEALTH left.
    int DamageFor(float speed, float health) const;
    int hits() const { return hits_; }

    void FixedUpdate() override;
    void OnCollisionEnter(const engine::Collision& collision) override;

    static void Reflect(engine::TypeBuilder<VehicleImpact>& t);

private:
    struct Recent {
        int victim;
        double time;
    };
    struct PassedThrough {
        engine::Ref<engine::Rigidbody> body;
        double since;
    };
    void PassThrough(engine::Rigidbody& person);

    std::vector<Recent> recent_;
    std::vector<PassedThrough> passed_;
    engine::Vector3 preStepVelocity_;
    int hits_ = 0;
};

// Fits a VehicleImpact to every vehicle built from the vehicle models from now on.
void InstallVehicleImpacts();

}  // namespace game
