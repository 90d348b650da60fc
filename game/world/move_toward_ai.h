#pragma once
// MoveTowardAi: the police car's pursuit (see PursuitVehicle). Its stopping distance comes from
// the wanted level's police-car count when it first updates (1 -> 10 m, 2 -> 20 m, 3 -> 30 m, any
// other count keeps the template's), its crew is the AIManager's `carPoliceAI`, and it carries
// any number of car bodies in parallel arrays indexed like `vc`.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/rigidbody.h"
#include "game/world/destroy_object.h"
#include "game/world/pursuit_vehicle.h"
#include "platform/vehicles/car_components.h"
#include "platform/vehicles/vehicle_controller.h"

namespace game {

class MoveTowardAi : public PursuitVehicle {
public:
    int countPoliceCars = 0;
    static inline engine::Ref<MoveTowardAi> instance;
    std::vector<engine::Ref<engine::GameObject>> car;
    std::vector<engine::Ref<platform::vehicles::VehicleController>> vc;
    std::vector<engine::Ref<engine::Behaviour>> av;
    std::vector<engine::Ref<platform::vehicles::CarComponents>> cc;
    std::vector<engine::Ref<DestroyObject>> dg;
    std::vector<engine::Ref<engine::GameObject>> colliderBody;
    std::vector<engine::Ref<engine::Rigidbody>> rb;

    void Awake() override;
    void SpawnPolice();

    static void Reflect(engine::TypeBuilder<MoveTowardAi>& t);

protected:
    std::vector<CarParts> Parts() override;
    std::vector<engine::GameObject*> Cars() override;
    const std::vector<std::string>* CrewOf(AIManager& manager) const override;
    const char* StopLine() const override { return "Police AI  instantiated"; }
    bool ChoosesStoppingDistance() const override { return true; }
    bool ReportsStoppingDistance() const override { return true; }
    void Deploy() override { SpawnPolice(); }
    void OnDeploy() override { ++countPoliceCars; }

private:
    bool warnedArrays_ = false;
};

}  // namespace game
