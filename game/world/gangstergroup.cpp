/*
 * Supplies the single-car variant of the pursuit. The base class chases and halts, then calls
 * Deploy, which comes here as SpawnGangster and starts the base's Deployment routine. That routine
 * calls back for the crew list first and, after its delay, for the car to detach and the parts to
 * switch on, ending the release with OnRelease.
 */
#include "game/world/gangstergroup.h"

#include "engine/physics/box_collider.h"
#include "game/world/ai_manager.h"

namespace game {

// With several of these objects, the last to wake holds `instance`.
void Gangstergroup::Awake() { instance = this; }

void Gangstergroup::SpawnGangster() { StartCoroutine(Deployment()); }

const std::vector<std::string>* Gangstergroup::CrewOf(AIManager& manager) const {
    return &manager.GangsterAi_Character;
}

// Returns one entry even when its references are empty; the base class tests each pointer before
// using it.
std::vector<PursuitVehicle::CarParts> Gangstergroup::Parts() {
    return {{vc.Get(), av.Get(), cc.Get(), dg.Get(), colliderBody.Get(), rb.Get()}};
}

std::vector<engine::GameObject*> Gangstergroup::Cars() {
    if (!car) return {};
    return {car.Get()};
}

// Runs at the end of each EnableDisableCarComponents call, whichever flag was passed, so the box
// is never switched back on from here.
void Gangstergroup::OnRelease() {
    if (auto* box = gameObject().GetComponent<engine::BoxCollider>()) box->set_enabled(false);
}

void Gangstergroup::Reflect(engine::TypeBuilder<Gangstergroup>& t) {
    t.Base<PursuitVehicle>()
        .Static("instance", [] { return instance.Get(); })
        .Field("car", &Gangstergroup::car)
        .Field("vc", &Gangstergroup::vc)
        .Field("av", &Gangstergroup::av)
        .Field("cc", &Gangstergroup::cc)
        .Field("dg", &Gangstergroup::dg)
        .Field("colliderBody", &Gangstergroup::colliderBody)
        .Field("rb", &Gangstergroup::rb)
        .Operation("SpawnGangster", &Gangstergroup::SpawnGangster);
}

}  // namespace game
