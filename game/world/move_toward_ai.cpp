/*
 * Supplies the police variant of the pursuit, which may carry several car bodies. The base class
 * halts and calls Deploy, which comes here as SpawnPolice and starts the shared Deployment
 * routine; that routine then asks for the crew, the cars and their parts. The count raised at
 * deployment is this object's own, while the stopping distance is worked out from the AIManager's
 * count.
 */
#include "game/world/move_toward_ai.h"

#include <algorithm>

#include "engine/core/log.h"
#include "game/world/ai_manager.h"

namespace game {

void MoveTowardAi::Awake() { instance = this; }

void MoveTowardAi::SpawnPolice() { StartCoroutine(Deployment()); }

const std::vector<std::string>* MoveTowardAi::CrewOf(AIManager& manager) const { return &manager.carPoliceAI; }

std::vector<PursuitVehicle::CarParts> MoveTowardAi::Parts() {
    // The shortest array sets how many bodies can be filled without reading past an end. With 3
    // entries in vc, 2 in rb and 3 in the others, fits is 2 and the warning names rb.
    const std::size_t fits = std::min({vc.size(), av.size(), cc.size(), dg.size(), colliderBody.size(), rb.size()});
    if (fits < vc.size() && !warnedArrays_) {
        engine::Debug::LogWarning("MoveTowardAi on '" + gameObject().name() + "': " +
                                  ShortArrays(vc.size(), {{"av", av.size()},
                                                          {"cc", cc.size()},
                                                          {"dg", dg.size()},
                                                          {"colliderBody", colliderBody.size()},
                                                          {"rb", rb.size()}}) +
                                  " shorter than vc; " + std::to_string(fits) + " of " + std::to_string(vc.size()) +
                                  " car bodies released");
        // Deployment asks for the parts twice, so without this flag the warning would be written
        // twice.
        warnedArrays_ = true;
    }
    std::vector<CarParts> parts(fits);
    for (std::size_t i = 0; i < fits; ++i)
        parts[i] = {vc[i].Get(), av[i].Get(), cc[i].Get(), dg[i].Get(), colliderBody[i].Get(), rb[i].Get()};
    return parts;
}

// Built from `car` alone, with empty entries dropped, so a position in the result need not match
// an index into `vc`.
std::vector<engine::GameObject*> MoveTowardAi::Cars() {
    std::vector<engine::GameObject*> cars;
    for (const auto& body : car)
        if (body) cars.push_back(body.Get());
    return cars;
}

void MoveTowardAi::Reflect(engine::TypeBuilder<MoveTowardAi>& t) {
    t.Base<PursuitVehicle>()
        .Field("countPoliceCars", &MoveTowardAi::countPoliceCars)
        .Static("instance", [] { return instance.Get(); })
        .Field("car", &MoveTowardAi::car)
        .Field("vc", &MoveTowardAi::vc)
        .Field("av", &MoveTowardAi::av)
        .Field("cc", &MoveTowardAi::cc)
        .Field("dg", &MoveTowardAi::dg)
        .Field("colliderBody", &MoveTowardAi::colliderBody)
        .Field("rb", &MoveTowardAi::rb)
        .Operation("SpawnPolice", &MoveTowardAi::SpawnPolice);
}

}  // namespace game
