#pragma once
// TrafficController: the vehicle package's ambient population around the player. Its pedestrian
// half keeps up to `maxPedestrians` people of the `pedestrianPrefab` around the player, creating
// them one per `spawnInterval` on "Walkable" navmesh between `minSpawnRadius` and
// `maxSpawnRadius` of the player and never where any camera can see the spot, so nobody pops into
// view. The people walk by their own AI; the controller only places and counts them. People who
// leave the street whole (the despawner hands them back with TakeBack) wait switched off in a pool
// of up to `maxPedestrians` and are placed again before anyone new is built: a crowd that comes
// and goes round the player then costs no building and tearing down.
//
// Its vehicle half keeps up to `maxVehicles` moving cars (and now and then a bike) of the
// `vehicleTemplates` / `bikeTemplates` prefabs on the lanes of the scene's RoadNetwork, created one
// per `spawnInterval` facing along a lane between `vehicleMinSpawnRadius` and
// `vehicleMaxSpawnRadius` of the player, never where any camera can see the spot nor on top of
// anything. The controller stays generic: it only instantiates prefab names and places them; the
// scene's `prepareVehicle` (run once on every vehicle it builds) adds the driver and the despawner.
// Vehicles leave by the despawner or by their driver giving up on a jam (Recycle); either hands
// them back (TakeBack) to a pool of up to `maxVehicles`, placed again before anything is built.
//
// Invariants:
// - `Instance` is the first controller woken while none is registered; a second one writes a
//   warning and stays unregistered (one population per scene).
// - `currentPedestrians` counts live people: the game's despawner lowers it when it removes one,
//   and people that vanished any other way are struck off before the next spawn, so the count
//   never stays above the people the controller actually has.
// - `currentVehicles` is exact: before each vehicle spawn it is set to the number of the
//   controller's vehicles still out on the road, so a despawner lowering it for a car that was
//   never the controller's, or a car that vanished another way, is put right.
// - A vehicle template is checked the first time it is built: a prefab that is not registered or
//   lacks the "Wheels", "Seats" or "CameraViews" children gets one warning naming it and is not
//   used again.
// - `player` may be left empty by the scene: the object tagged "Player" is looked up then. With no
//   player, no navmesh (no road network) or no usable prefab nothing is created and play goes on.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object_pool.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "engine/math/vector3.h"
#include "platform/vehicles/vehicle_camera.h"

namespace platform::vehicles {

class TrafficController : public engine::Behaviour {
public:
    static constexpr int kDefaultMaxPedestrians = 12;
    static constexpr float kDefaultMinSpawnRadius = 25.0f;
    static constexpr float kDefaultMaxSpawnRadius = 50.0f;
    static constexpr float kDefaultSpawnInterval = 0.5f;
    // Tries at a random place per spawn before waiting for the next interval.
    static constexpr int kPlacementAttempts = 8;
    // How far from the chosen place the navmesh may be searched.
    static constexpr float kSampleDistance = 3.0f;

    static constexpr int kDefaultMaxVehicles = 30;
    static constexpr float kDefaultVehicleMinSpawnRadius = 45.0f;
    static constexpr float kDefaultVehicleMaxSpawnRadius = 110.0f;
    static constexpr float kDefaultBikeChance = 0.1f;
    // Tries at a random place on a lane per vehicle spawn.
    static constexpr int kVehiclePlacementAttempts = 12;
    // No vehicle is placed nearer than this to another of the controller's, nor within this of a
    // lane's ends (the crossings).
    static constexpr float kVehicleSpacing = 10.0f;
    static constexpr float kLaneEndMargin = 6.0f;

    static inline engine::Ref<TrafficController> Instance;

    engine::Ref<engine::Transform> player;
    int currentPedestrians = 0;
    int currentVehicles = 0;

    // The shared vehicle camera: whoever drives takes it from here.
    engine::Ref<VehicleCamera> vehicleCamera;

    std::string pedestrianPrefab;
    int maxPedestrians = kDefaultMaxPedestrians;
    float minSpawnRadius = kDefaultMinSpawnRadius;
    float maxSpawnRadius = kDefaultMaxSpawnRadius;
    float spawnInterval = kDefaultSpawnInterval;
    // Parent of every person created; the scene root when empty.
    engine::Ref<engine::Transform> pedestrianContainer;

    int maxVehicles = kDefaultMaxVehicles;
    std::vector<std::string> vehicleTemplates{"Car_Compact", "Car_Sedan", "Car_Sports", "Car_Van"};
    std::vector<std::string> bikeTemplates{"Bike_Street", "Bike_Sport"};
    float bikeChance = kDefaultBikeChance;  // 0..1, the share of spawns that are bikes
    float vehicleMinSpawnRadius = kDefaultVehicleMinSpawnRadius;
    float vehicleMaxSpawnRadius = kDefaultVehicleMaxSpawnRadius;
    engine::Ref<engine::Transform> vehicleContainer;
    // Run once on every vehicle the controller builds (not when one is placed again from the pool).
    std::function<void(engine::GameObject&)> prepareVehicle;

    void Awake() override;
    void Update() override;

    // One spawn now, whatever the interval: true when a person was created and counted.
    bool SpawnPedestrian();
    // A spot on "Walkable" navmesh between the radii around the player that no camera sees;
    // false when none was found in kPlacementAttempts tries.
    bool FindPedestrianSpawnPoint(engine::Vector3& point);
    // The people this controller created that still exist, out on the street.
    int livePedestrians();
    // Takes PERSON, one of this controller's people (or vehicles) leaving the street, into the
    // pool instead of its being destroyed: true when it was taken (switched off, to be placed
    // again by a later spawn), false when it is not one of this controller's, the pool is full,
    // or its components refuse (hurt, dying, busy; see engine::IReusable). The live count is the
    // caller's to lower, as for one destroyed.
    bool TakeBack(engine::GameObject& person);
    // People waiting in the pool.
    int pooledPedestrians() { return static_cast<int>(pool_.size()); }

    // One vehicle spawn now, whatever the interval: true when one was placed and counted.
    bool SpawnVehicle();
    // A point on a lane of the scene's RoadNetwork between the vehicle radii around the player,
    // out of every camera's sight and clear of anything, with the lane it lies on; false when none
    // was found in kVehiclePlacementAttempts tries.
    bool FindVehicleSpawnPoint(engine::Vector3& point, int& lane);
    // The controller's vehicles still out on the road.
    int liveVehicles();
    int pooledVehicles() { return static_cast<int>(vehiclePool_.size()); }
    bool OwnsVehicle(const engine::GameObject& vehicle) const;
    // A vehicle of the controller's that gives up (stuck for good, out of sight): handed back to
    // the pool or destroyed, and counted off. False, with nothing done, for a vehicle that is not
    // the controller's.
    bool Recycle(engine::GameObject& vehicle);

    static void Reflect(engine::TypeBuilder<TrafficController>& t);

private:
    void ValidateSettings();
    bool ResolvePlayer();
    bool PrefabUsable();
    void StrikeOffVanished();
    void StrikeOffVanishedVehicles();
    // A template to build: -1 when none is usable.
    int ChooseTemplate();
    bool TemplateUsable(std::size_t index);
    bool NearOwnVehicle(const engine::Vector3& point) const;
    engine::GameObject* BuildVehicle(std::size_t index, const engine::Vector3& at, const engine::Quaternion& facing);

    std::vector<engine::Ref<engine::GameObject>> pedestrians_;
    engine::ObjectPool pool_;
    float sinceSpawn_ = 0.0f;
    bool warnedPrefab_ = false;

    std::vector<engine::Ref<engine::GameObject>> vehicles_;
    engine::ObjectPool vehiclePool_;
    // Per template, cars then bikes: 0 not yet built, 1 usable, -1 refused.
    std::vector<int> templateState_;
    std::vector<int> usableScratch_;
    float sinceVehicleSpawn_ = 0.0f;
    // The vehicle half's own draws (places, templates), seeded from the game's seed: traffic must
    // not change what the rest of the game draws.
    engine::Random vehicleRandom_{1};
    bool warnedNoRoads_ = false;
};

}  // namespace platform::vehicles
