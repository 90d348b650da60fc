#pragma once
// Gangstergroup: the gangster car's pursuit (see PursuitVehicle). It keeps its template's
// stopping distance, its crew is the AIManager's `GangsterAi_Character`, it carries one car body,
// and when it lets the body go it also switches off its own box collider.

#include <string>
#include <vector>

#include "engine/core/ref.h"
#include "engine/physics/rigidbody.h"
#include "game/world/destroy_object.h"
#include "game/world/pursuit_vehicle.h"
#include "platform/vehicles/car_components.h"
#include "platform/vehicles/vehicle_controller.h"

namespace game {

class Gangstergroup : public PursuitVehicle {
public:
    static inline engine::Ref<Gangstergroup> instance;
    engine::Ref<engine::GameObject> car;
    engine::Ref<platform::vehicles::VehicleController> vc;
    engine::Ref<engine::Behaviour> av;
    engine::Ref<platform::vehicles::CarComponents> cc;
    engine::Ref<DestroyObject> dg;
    engine::Ref<engine::GameObject> colliderBody;
    engine::Ref<engine::Rigidbody> rb;

    void Awake() override;
    void SpawnGangster();

    static void Reflect(engine::TypeBuilder<Gangstergroup>& t);

protected:
    std::vector<CarParts> Parts() override;
    std::vector<engine::GameObject*> Cars() override;
    const std::vector<std::string>* CrewOf(AIManager& manager) const override;
    const char* StopLine() const override { return "Gangster AI  instantiated"; }
    bool ChoosesStoppingDistance() const override { return false; }
    bool ReportsStoppingDistance() const override { return false; }
    void Deploy() override { SpawnGangster(); }
    void OnRelease() override;
};

}  // namespace game
