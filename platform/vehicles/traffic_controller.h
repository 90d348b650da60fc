#pragma once
// TrafficController: the vehicle package's ambient population around the player. Its pedestrian
// half keeps up to `maxPedestrians` people of the `pedestrianPrefab` around the player, creating
// them one per `spawnInterval` on "Walkable" navmesh between `minSpawnRadius` and
// `maxSpawnRadius` of the player and never where any camera can see the spot, so nobody pops into
// view. The people walk by their own AI; the controller only places and counts them. People who
// leave the street whole (the despawner hands them back with TakeBack) wait switched off in a pool
// of up to `maxPedestrians` and are placed again before anyone new is built: a crowd that comes
// and goes round the player then costs no building and tearing down. Its vehicle
// half has no traffic of its own yet, but keeps the live vehicle count the game's despawner lowers.
//
// Invariants:
// - `Instance` is the first controller woken while none is registered; a second one writes a
//   warning and stays unregistered (one population per scene).
// - `currentPedestrians` counts live people: the game's despawner lowers it when it removes one,
//   and people that vanished any other way are struck off before the next spawn, so the count
//   never stays above the people the controller actually has.
// - `player` may be left empty by the scene: the object tagged "Player" is looked up then. With no
//   player, no navmesh or no usable prefab nothing is created and play goes on.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/object_pool.h"
#include "engine/core/ref.h"
#include "engine/core/transform.h"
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

    void Awake() override;
    void Update() override;

    // One spawn now, whatever the interval: true when a person was created and counted.
    bool SpawnPedestrian();
    // A spot on "Walkable" navmesh between the radii around the player that no camera sees;
    // false when none was found in kPlacementAttempts tries.
    bool FindPedestrianSpawnPoint(engine::Vector3& point);
    // The people this controller created that still exist, out on the street.
    int livePedestrians();
    // Takes PERSON, one of this controller's people leaving the street, into the pool instead of
    // its being destroyed: true when it was taken (switched off, to be placed again by a later
    // spawn), false when it is not one of this controller's people, the pool is full, or the
    // person's components refuse (hurt, dying, busy; see engine::IReusable). The live count is
    // the caller's to lower, as for a person destroyed.
    bool TakeBack(engine::GameObject& person);
    // People waiting in the pool.
    int pooledPedestrians() { return static_cast<int>(pool_.size()); }

    static void Reflect(engine::TypeBuilder<TrafficController>& t);

private:
    void ValidateSettings();
    bool ResolvePlayer();
    bool PrefabUsable();
    void StrikeOffVanished();

    std::vector<engine::Ref<engine::GameObject>> pedestrians_;
    engine::ObjectPool pool_;
    float sinceSpawn_ = 0.0f;
    bool warnedPrefab_ = false;
};

}  // namespace platform::vehicles
