#include "scenes/gameplay/traffic_builder.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "game/world/destroy_object.h"
#include "platform/vehicles/ai_driver.h"
#include "platform/vehicles/road_network.h"
#include "platform/vehicles/traffic_controller.h"
#include "platform/vehicles/vehicle_models.h"

namespace game::scenes {
namespace {

using engine::GameObject;
using engine::Vector3;
using platform::vehicles::RoadNetwork;

// Parked cars stand this far right of their lane's centre line: against the kerb, clear of the
// traffic passing them.
constexpr float kKerbOffset = 2.0f;
constexpr const char* kParkedModels[] = {"Car_Sedan", "Car_Compact", "Car_Van", "Car_Sports"};

// What the scene adds to every car the controller builds: its driver and its despawner.
void MakeTraffic(GameObject& vehicle) {
    auto* driver = vehicle.AddComponent<platform::vehicles::AiDriver>();
    driver->paceVariation = 0.2f;  // drivers differ a little
    auto* despawner = vehicle.AddComponent<DestroyObject>();
    despawner->myRoot = &vehicle;
    despawner->clearDistance = kTrafficClearDistance;
    despawner->vehicle = true;
    engine::Transform* body = vehicle.transform().Find("Body");
    despawner->myBody = body ? body->gameObject().GetComponentInChildren<engine::MeshRenderer>() : nullptr;
}

// A few cars at the kerbs of lanes spread over the city, mid-block, away from the crossings.
void ParkCars(const RoadNetwork& roads) {
    if (roads.laneCount() == 0) return;
    GameObject* parked = GameObject::Create("ParkedCars");
    const int step = std::max(1, roads.laneCount() / kParkedCars);
    for (int i = 0; i < kParkedCars; ++i) {
        const int lane = (i * step + step / 2) % roads.laneCount();
        const platform::vehicles::RoadLane& l = roads.lane(lane);
        const Vector3 right{l.direction.z, 0, -l.direction.x};
        const Vector3 at = roads.PointOnLane(lane, l.length * (i % 2 == 0 ? 0.4f : 0.6f)) + right * kKerbOffset;
        const char* model = kParkedModels[static_cast<std::size_t>(i) % std::size(kParkedModels)];
        if (!engine::Prefabs::Has(model)) continue;
        engine::Instantiate(model, at, engine::Quaternion::LookRotation(l.direction), &parked->transform());
    }
}

}  // namespace

void BuildTraffic(platform::vehicles::TrafficController& traffic) {
    if (!engine::Prefabs::Has("Car_Compact")) platform::vehicles::RegisterVehicleModels();
    traffic.maxVehicles = kMovingTraffic;
    traffic.vehicleContainer = &GameObject::Create("Traffic")->transform();
    traffic.prepareVehicle = MakeTraffic;
    // The city is built in this same batch: its network is not awake (registered) yet.
    const GameObject* city = GameObject::Find("City");
    const RoadNetwork* roads = RoadNetwork::Instance ? RoadNetwork::Instance.Get()
                                                     : (city ? city->GetComponent<RoadNetwork>() : nullptr);
    if (roads) {
        ParkCars(*roads);
    } else {
        engine::Debug::LogWarning("BuildTraffic: the scene has no road network; no parked cars");
    }
}

}  // namespace game::scenes
