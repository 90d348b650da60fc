/*
 * Keeps two populations around the player, people on the navmesh and vehicles on road lanes, by
 * the same cycle: Update strikes off vanished members and, while the count is under its cap, looks
 * for an unseen spot, takes an object from the pool or builds one, and adds it to a list.
 * Ownership and live counts rest on that list: TakeBack moves a member from it to the pool, and
 * Recycle does that or destroys the vehicle. Awake must run first, since it repairs the settings
 * and seeds the vehicle draws. A failed search waits for the next interval.
 */
#include "platform/vehicles/traffic_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/geometry/bounds.h"
#include "engine/math/random.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "platform/vehicles/camera_sight.h"
#include "platform/vehicles/road_network.h"
#include "platform/vehicles/vehicle_controller.h"

namespace platform::vehicles {

namespace {

// Roughly one standing person, so a spot counts as seen as soon as any bit of them would be.
const engine::Vector3 kPersonSize{0.8f, 1.9f, 0.8f};
// A box round any car or van whichever way it faces: a spot counts as seen if any of it would be.
const engine::Vector3 kVehicleSize{5.5f, 2.6f, 5.5f};
// The clearance probe over a spot: high enough to miss the road, low enough to meet a person or
// a car standing there.
constexpr float kClearanceHeight = 1.6f;
// With its centre 1.6 above the spot, this radius makes the probe reach from 0.3 to 2.9 above the
// lane point.
constexpr float kClearanceRadius = 1.3f;
// XORed with the game's seed in Awake, so the vehicle draws start from a different state than a
// generator given the seed itself, yet the same game seed still gives the same start.
constexpr std::uint64_t kVehicleSalt = 0x5472616666696321ull;
// The children every vehicle model must have to be driven.
constexpr const char* kModelParts[] = {"Wheels", "Seats", "CameraViews"};

// Needed beside the range tests because NaN compares false with everything: a test such as
// minSpawnRadius < 0 alone would let it through.
bool Finite(float v) { return std::isfinite(v); }

// Stream formatting keeps the messages short: 25 prints as "25", where std::to_string would print
// "25.000000".
std::string Text(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

}  // namespace

void TrafficController::Awake() {
    if (Instance && Instance.Get() != this) {
        engine::Debug::LogWarning("TrafficController: another controller is already registered; '" +
                                  gameObject().name() + "' stays unregistered");
    } else {
        Instance = this;
    }
    vehicleRandom_.InitState(engine::Random::Default().seed() ^ kVehicleSalt);
    // The settings are checked here only; a value changed later in play is used as it stands.
    ValidateSettings();
}

// Scene data may carry anything: every bad value gets an error line and a working default.
void TrafficController::ValidateSettings() {
    if (maxPedestrians < 0) {
        engine::Debug::LogError("TrafficController: maxPedestrians " + std::to_string(maxPedestrians) +
                                " is negative; using 0");
        maxPedestrians = 0;
    }
    // The minimum is repaired before the maximum, because the next check compares the maximum with
    // it.
    if (!Finite(minSpawnRadius) || minSpawnRadius < 0) {
        engine::Debug::LogError("TrafficController: minSpawnRadius must be a distance of 0 or more; using " +
                                Text(kDefaultMinSpawnRadius));
        minSpawnRadius = kDefaultMinSpawnRadius;
    }
    if (!Finite(maxSpawnRadius) || maxSpawnRadius < minSpawnRadius) {
        // Keeps the default width of the ring rather than the default maximum, which could lie
        // below the minimum. A minimum of 40 with a maximum of 30 gives 40 + (50 - 25) = 65.
        const float fallback = minSpawnRadius + (kDefaultMaxSpawnRadius - kDefaultMinSpawnRadius);
        engine::Debug::LogError("TrafficController: maxSpawnRadius must be at least minSpawnRadius; using " +
                                Text(fallback));
        maxSpawnRadius = fallback;
    }
    if (maxVehicles < 0) {
        engine::Debug::LogError("TrafficController: maxVehicles " + std::to_string(maxVehicles) +
                                " is negative; using 0");
        maxVehicles = 0;
    }
    if (!Finite(vehicleMinSpawnRadius) || vehicleMinSpawnRadius < 0) {
        engine::Debug::LogError("TrafficController: vehicleMinSpawnRadius must be a distance of 0 or more; using " +
                                Text(kDefaultVehicleMinSpawnRadius));
        vehicleMinSpawnRadius = kDefaultVehicleMinSpawnRadius;
    }
    if (!Finite(vehicleMaxSpawnRadius) || vehicleMaxSpawnRadius < vehicleMinSpawnRadius) {
        // The same rule as for people, with the vehicle defaults: a minimum of 60 with a maximum
        // of 50 gives 60 + (110 - 45) = 125.
        const float fallback = vehicleMinSpawnRadius + (kDefaultVehicleMaxSpawnRadius - kDefaultVehicleMinSpawnRadius);
        engine::Debug::LogError(
            "TrafficController: vehicleMaxSpawnRadius must be at least vehicleMinSpawnRadius; using " + Text(fallback));
        vehicleMaxSpawnRadius = fallback;
    }
    if (!Finite(bikeChance) || bikeChance < 0 || bikeChance > 1) {
        engine::Debug::LogError("TrafficController: bikeChance must lie between 0 and 1; using " +
                                Text(kDefaultBikeChance));
        bikeChance = kDefaultBikeChance;
    }
    // Zero is refused as well, since the timers in Update would then pass their test on every
    // frame. NaN would have the opposite effect: the test would never pass and nothing would
    // spawn.
    if (!Finite(spawnInterval) || spawnInterval <= 0) {
        engine::Debug::LogError("TrafficController: spawnInterval must be above 0 seconds; using " +
                                Text(kDefaultSpawnInterval));
        spawnInterval = kDefaultSpawnInterval;
    }
}

void TrafficController::Update() {
    sinceSpawn_ += engine::Time::deltaTime;
    sinceVehicleSpawn_ += engine::Time::deltaTime;
    // The timer goes back to zero instead of keeping the remainder, so a long frame brings no
    // burst: at an interval of 0.5, a frame of 1.7 seconds still makes one attempt. A failed
    // attempt costs the full interval too.
    if (sinceSpawn_ >= spawnInterval) {
        sinceSpawn_ = 0.0f;
        StrikeOffVanished();
        if (currentPedestrians < maxPedestrians) SpawnPedestrian();
    }
    if (sinceVehicleSpawn_ >= spawnInterval) {
        sinceVehicleSpawn_ = 0.0f;
        // Must come before the comparison, so that a vehicle that vanished frees its place in this
        // same attempt.
        StrikeOffVanishedVehicles();
        if (currentVehicles < maxVehicles) SpawnVehicle();
    }
}

bool TrafficController::ResolvePlayer() {
    // The tag search runs only while the reference is empty, so a player set by the scene, or
    // found earlier, is kept.
    if (player) return true;
    if (engine::GameObject* tagged = engine::GameObject::FindWithTag("Player")) player = &tagged->transform();
    return static_cast<bool>(player);
}

bool TrafficController::PrefabUsable() {
    // Only the warning is limited to once. The test itself runs on each call, so people start to
    // appear as soon as a usable prefab is named or registered.
    const bool usable = !pedestrianPrefab.empty() && engine::Prefabs::Has(pedestrianPrefab);
    if (!usable && !warnedPrefab_) {
        warnedPrefab_ = true;
        engine::Debug::LogWarning(
            pedestrianPrefab.empty() ? std::string("TrafficController: no pedestrian prefab set; no pedestrians")
                                     : "TrafficController: no prefab named '" + pedestrianPrefab + "'; no pedestrians");
    }
    return usable;
}

void TrafficController::StrikeOffVanished() {
    // An object marked for destruction may still be reachable for a while, but it already counts
    // as gone.
    std::erase_if(pedestrians_, [](const engine::Ref<engine::GameObject>& p) { return !p || p->destroyPending(); });
    // The count may only go down here, because whoever removes a person lowers it, perhaps before
    // the list catches up. A count of 9 with 10 listed stays 9; a count of 10 with 8 listed
    // becomes 8.
    currentPedestrians = std::min(currentPedestrians, static_cast<int>(pedestrians_.size()));
}

// Answers from the list, not from currentPedestrians, so the two can differ while a removal is
// under way.
int TrafficController::livePedestrians() {
    StrikeOffVanished();
    return static_cast<int>(pedestrians_.size());
}

// POINT is written only on success; after a false return it holds whatever the caller put there.
bool TrafficController::FindPedestrianSpawnPoint(engine::Vector3& point) {
    if (!ResolvePlayer()) return false;
    const engine::Vector3 centre = player->position();
    // The sampling call takes a bit mask of areas, while kWalkable is an area's index, hence the
    // shift.
    const int walkable = 1 << engine::NavMesh::kWalkable;
    engine::Random& random = engine::Random::Default();
    for (int attempt = 0; attempt < kPlacementAttempts; ++attempt) {
        const float angle = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        // The radius is drawn evenly, not by area, so people gather somewhat towards the inner
        // edge: with radii 25 and 50, half the draws fall inside 37.5, a band holding about 42% of
        // the ring's area.
        const float radius = random.Range(minSpawnRadius, maxSpawnRadius);
        // The wanted place is at the player's height, so ground more than kSampleDistance above or
        // below it is not found.
        const engine::Vector3 wanted = centre + engine::Vector3{std::cos(angle), 0.0f, std::sin(angle)} * radius;
        engine::NavMeshHit hit;
        if (!engine::NavMesh::SamplePosition(wanted, hit, kSampleDistance, walkable)) continue;
        // The mesh point may lie a little off the ring; keep the promise of the radii.
        const engine::Vector3 offset = hit.position - centre;
        // Measured on the ground plane, as the draw was. A place drawn at 26 whose mesh point lies
        // 2 nearer the player ends at 24 and is refused when the minimum is 25.
        const float flat = std::sqrt(offset.x * offset.x + offset.z * offset.z);
        if (flat < minSpawnRadius || flat > maxSpawnRadius) continue;
        // The mesh point is at the feet, so the box's centre is raised by half its height, 0.95,
        // to stand on the ground.
        const engine::Bounds person(hit.position + engine::Vector3{0.0f, kPersonSize.y * 0.5f, 0.0f}, kPersonSize);
        if (SeenByAnyCamera(person)) continue;
        point = hit.position;
        return true;
    }
    return false;
}

bool TrafficController::SpawnPedestrian() {
    // The cap is tested in Update, not here, so a direct call can add a person even at
    // maxPedestrians. SpawnVehicle tests its own cap.
    if (!PrefabUsable() || !ResolvePlayer()) return false;
    engine::Vector3 at;
    if (!FindPedestrianSpawnPoint(at)) return false;
    const float yaw = engine::Random::Default().Range(0.0f, 360.0f);
    const engine::Quaternion facing = engine::Quaternion::Euler(0.0f, yaw, 0.0f);
    engine::GameObject* person = pool_.Take(at, facing, pedestrianContainer.Get());
    if (!person) person = engine::Instantiate(pedestrianPrefab, at, facing, pedestrianContainer.Get());
    if (!person) return false;
    // People from the pool are listed anew like built ones, since TakeBack removed their entry
    // when they went in.
    pedestrians_.emplace_back(person);
    ++currentPedestrians;
    return true;
}

bool TrafficController::TakeBack(engine::GameObject& person) {
    const auto same = [&person](const engine::Ref<engine::GameObject>& p) { return p.Get() == &person; };
    if (const auto own = std::find_if(pedestrians_.begin(), pedestrians_.end(), same); own != pedestrians_.end()) {
        // Set at each hand-back because maxPedestrians can change during play. The cast needs a
        // value of 0 or more, which ValidateSettings sees to at Awake.
        pool_.set_capacity(static_cast<std::size_t>(maxPedestrians));
        // On a refusal the entry stays in the list, so the person still belongs to the controller
        // until the object is gone and gets struck off.
        if (!pool_.Return(person)) return false;
        pedestrians_.erase(own);
        return true;
    }
    if (const auto own = std::find_if(vehicles_.begin(), vehicles_.end(), same); own != vehicles_.end()) {
        vehiclePool_.set_capacity(static_cast<std::size_t>(maxVehicles));
        if (!vehiclePool_.Return(person)) return false;
        // The entry goes but currentVehicles is left alone: Recycle sets it afterwards, and for
        // other callers the next strike-off does.
        vehicles_.erase(own);
        return true;
    }
    return false;
}

// ---- Vehicles -------------------------------------------------------------------------------

void TrafficController::StrikeOffVanishedVehicles() {
    std::erase_if(vehicles_, [](const engine::Ref<engine::GameObject>& v) { return !v || v->destroyPending(); });
    // Assigned outright, unlike the pedestrian count, so it can also rise: if 20 are listed and
    // something lowered the count to 19, it returns to 20.
    currentVehicles = static_cast<int>(vehicles_.size());
}

int TrafficController::liveVehicles() {
    StrikeOffVanishedVehicles();
    return currentVehicles;
}

// Compares identity only and strikes nothing off, so a vehicle already marked for destruction
// still counts as owned. Recycle tests for that separately.
bool TrafficController::OwnsVehicle(const engine::GameObject& vehicle) const {
    return std::any_of(vehicles_.begin(), vehicles_.end(),
                       [&vehicle](const engine::Ref<engine::GameObject>& v) { return v.Get() == &vehicle; });
}

bool TrafficController::Recycle(engine::GameObject& vehicle) {
    if (!OwnsVehicle(vehicle) || vehicle.destroyPending()) return false;
    if (!TakeBack(vehicle)) {
        // TakeBack leaves the entry in place when it refuses, so it is removed by hand; otherwise
        // the count taken from the list below would still include the vehicle being destroyed.
        std::erase_if(vehicles_, [&vehicle](const engine::Ref<engine::GameObject>& v) { return v.Get() == &vehicle; });
        engine::Destroy(&vehicle);
    }
    currentVehicles = static_cast<int>(vehicles_.size());
    return true;
}

// INDEX runs over both lists, cars first and bikes after. With the default four cars and two
// bikes, index 5 is the second bike.
bool TrafficController::TemplateUsable(std::size_t index) {
    const std::size_t cars = vehicleTemplates.size();
    const std::size_t total = cars + bikeTemplates.size();
    // Verdicts belong to positions, not names, and are dropped only when the total number of
    // templates changes.
    if (templateState_.size() != total) templateState_.assign(total, 0);
    if (index >= total || templateState_[index] < 0) return false;
    if (templateState_[index] > 0) return true;
    const std::string& name = index < cars ? vehicleTemplates[index] : bikeTemplates[index - cars];
    if (name.empty() || !engine::Prefabs::Has(name)) {
        engine::Debug::LogWarning("TrafficController: no vehicle prefab named '" + name + "'; not used");
        templateState_[index] = -1;
        return false;
    }
    return true;  // checked for its parts when first built
}

int TrafficController::ChooseTemplate() {
    engine::Random& random = vehicleRandom_;
    const std::size_t cars = vehicleTemplates.size();
    const std::size_t total = cars + bikeTemplates.size();
    // With no bike templates the draw is skipped altogether, so the vehicle random sequence does
    // not advance here.
    const bool bike = !bikeTemplates.empty() && random.value() < bikeChance;
    // Bikes when the draw says so and one is usable, cars otherwise (and bikes when no car is).
    for (int pass = 0; pass < 2; ++pass) {
        const bool bikes = pass == 0 ? bike : !bike;
        usableScratch_.clear();
        // Covers one kind's part of the shared numbering: with four cars and two bikes, 0 to 3 for
        // cars and 4 to 5 for bikes. The result stays in that numbering, as BuildVehicle expects.
        for (std::size_t i = bikes ? cars : 0; i < (bikes ? total : cars); ++i)
            if (TemplateUsable(i)) usableScratch_.push_back(static_cast<int>(i));
        if (!usableScratch_.empty())
            return usableScratch_[static_cast<std::size_t>(random.Range(0, static_cast<int>(usableScratch_.size())))];
    }
    return -1;
}

// Uses the full distance, height included, to where each vehicle is now, not where it was placed.
// Exactly kVehicleSpacing away is far enough.
bool TrafficController::NearOwnVehicle(const engine::Vector3& point) const {
    for (const engine::Ref<engine::GameObject>& v : vehicles_)
        if (v && engine::Vector3::Distance(v->transform().position(), point) < kVehicleSpacing) return true;
    return false;
}

bool TrafficController::FindVehicleSpawnPoint(engine::Vector3& point, int& lane) {
    const RoadNetwork* roads = RoadNetwork::Instance.Get();
    // The lane count is tested before any draw, since an empty network has no lane to pick.
    if (!ResolvePlayer() || !roads || roads->laneCount() == 0) return false;
    const engine::Vector3 centre = player->position();
    engine::Random& random = vehicleRandom_;
    for (int attempt = 0; attempt < kVehiclePlacementAttempts; ++attempt) {
        // Each lane is equally likely whatever its length, so short lanes get more attempts for
        // their length than long ones.
        const int candidate = random.Range(0, roads->laneCount());
        const RoadLane& l = roads->lane(candidate);
        // The margin is needed at both ends, so a lane of 12 or less has no room left; one of 20
        // gives places from 6 to 14. A lane passed over uses up one of the attempts.
        if (l.length <= 2 * kLaneEndMargin) continue;
        const engine::Vector3 at = roads->PointOnLane(candidate,
                                                      random.Range(kLaneEndMargin, l.length - kLaneEndMargin));
        // Only ground distance counts, so a lane on a bridge or in a dip is judged like a level
        // one. This and the spacing test come before the camera and physics queries, which are
        // then asked only about places still in the running.
        const float flat = std::hypot(at.x - centre.x, at.z - centre.z);
        if (flat < vehicleMinSpawnRadius || flat > vehicleMaxSpawnRadius) continue;
        if (NearOwnVehicle(at)) continue;
        if (SeenByAnyCamera(engine::Bounds(at + engine::Vector3{0, kVehicleSize.y * 0.5f, 0}, kVehicleSize))) continue;
        // Finds what the spacing test cannot know of, such as people or vehicles that are not the
        // controller's. Trigger volumes are ignored, as they do not fill the space.
        if (engine::Physics::CheckSphere(at + engine::Vector3{0, kClearanceHeight, 0}, kClearanceRadius,
                                         engine::Physics::DefaultRaycastLayers,
                                         engine::QueryTriggerInteraction::Ignore))
            continue;
        point = at;
        lane = candidate;
        return true;
    }
    return false;
}

// INDEX must come from ChooseTemplate, which has sized templateState_ and ruled out refused
// templates.
engine::GameObject* TrafficController::BuildVehicle(std::size_t index, const engine::Vector3& at,
                                                    const engine::Quaternion& facing) {
    const std::size_t cars = vehicleTemplates.size();
    const std::string& name = index < cars ? vehicleTemplates[index] : bikeTemplates[index - cars];
    engine::GameObject* vehicle = engine::Instantiate(name, at, facing, vehicleContainer.Get());
    if (!vehicle) {
        templateState_[index] = -1;
        return nullptr;
    }
    // Only the first vehicle built from a template is searched for its parts; the verdict then
    // holds for later ones. A model that fails is destroyed before prepareVehicle or the list ever
    // sees it.
    if (templateState_[index] == 0) {
        for (const char* part : kModelParts) {
            if (vehicle->transform().Find(part)) continue;
            engine::Debug::LogWarning("TrafficController: vehicle prefab '" + name + "' has no '" + part +
                                      "'; not used");
            templateState_[index] = -1;
            engine::Destroy(vehicle);
            return nullptr;
        }
        templateState_[index] = 1;
    }
    // Runs before the vehicle is listed, so OwnsVehicle is still false for it inside the callback.
    // Vehicles from the pool do not pass here, so what the callback adds has to last through their
    // time in the pool.
    if (prepareVehicle) prepareVehicle(*vehicle);
    return vehicle;
}

bool TrafficController::SpawnVehicle() {
    if (!ResolvePlayer()) return false;
    if (!RoadNetwork::Instance || RoadNetwork::Instance->laneCount() == 0) {
        if (!warnedNoRoads_) {
            warnedNoRoads_ = true;
            engine::Debug::LogWarning("TrafficController: the scene has no road network; no traffic");
        }
        return false;
    }
    // Repeated although Update has just done it, because this method can also be called directly
    // and the cap needs an exact count.
    StrikeOffVanishedVehicles();
    if (currentVehicles >= maxVehicles) return false;
    // While anything waits in the pool no template is drawn, so bikeChance shapes only what is
    // newly built; a vehicle from the pool returns as whatever kind it was.
    const int index = vehiclePool_.size() > 0 ? -1 : ChooseTemplate();
    if (index < 0 && vehiclePool_.size() == 0) return false;
    engine::Vector3 at;
    int lane = -1;
    // The place is found before the pool is touched, so a failed search leaves the waiting
    // vehicles where they are.
    if (!FindVehicleSpawnPoint(at, lane)) return false;
    const engine::Vector3 along = RoadNetwork::Instance->lane(lane).direction;
    // The lane's slope is dropped, leaving a pure turn about the vertical axis: the vehicle is
    // placed level even on a hill.
    const engine::Quaternion facing = engine::Quaternion::LookRotation({along.x, 0.0f, along.z});
    engine::GameObject* vehicle = vehiclePool_.Take(at, facing, vehicleContainer.Get());
    if (vehicle) {
        // Whatever it was doing when it left, it arrives at rest, on its wheels.
        if (auto* car = vehicle->GetComponent<VehicleController>()) {
            car->PlaceUpright(at, facing.eulerAngles().y);
        } else if (auto* body = vehicle->GetComponent<engine::Rigidbody>()) {
            body->set_position(at);
            body->set_rotation(facing);
            body->set_velocity(engine::Vector3::zero());
            body->set_angularVelocity(engine::Vector3::zero());
        }
    } else {
        vehicle = BuildVehicle(static_cast<std::size_t>(index), at, facing);
    }
    if (!vehicle) return false;
    vehicles_.emplace_back(vehicle);
    // Taken from the list rather than raised by one, so the count matches the list for built and
    // pooled vehicles alike.
    currentVehicles = static_cast<int>(vehicles_.size());
    return true;
}

// The live counts are properties rather than fields because reading them first strikes off what
// has vanished. The template lists and prepareVehicle are not registered, so they cannot be
// reached by name through this table.
void TrafficController::Reflect(engine::TypeBuilder<TrafficController>& t) {
    t.Base<engine::Behaviour>()
        .Static("Instance", [] { return Instance.Get(); })
        .Field("player", &TrafficController::player)
        .Field("currentPedestrians", &TrafficController::currentPedestrians)
        .Field("currentVehicles", &TrafficController::currentVehicles)
        .Field("vehicleCamera", &TrafficController::vehicleCamera)
        .Field("pedestrianPrefab", &TrafficController::pedestrianPrefab)
        .Field("maxPedestrians", &TrafficController::maxPedestrians)
        .Field("minSpawnRadius", &TrafficController::minSpawnRadius)
        .Field("maxSpawnRadius", &TrafficController::maxSpawnRadius)
        .Field("spawnInterval", &TrafficController::spawnInterval)
        .Field("pedestrianContainer", &TrafficController::pedestrianContainer)
        .Field("maxVehicles", &TrafficController::maxVehicles)
        .Field("bikeChance", &TrafficController::bikeChance)
        .Field("vehicleMinSpawnRadius", &TrafficController::vehicleMinSpawnRadius)
        .Field("vehicleMaxSpawnRadius", &TrafficController::vehicleMaxSpawnRadius)
        .Field("vehicleContainer", &TrafficController::vehicleContainer)
        .Operation("SpawnPedestrian", &TrafficController::SpawnPedestrian)
        .Operation("SpawnVehicle", &TrafficController::SpawnVehicle)
        .Property("liveVehicles", [](TrafficController& c) { return c.liveVehicles(); })
        .Property("pooledVehicles", [](TrafficController& c) { return c.pooledVehicles(); })
        .Property("livePedestrians", [](TrafficController& c) { return c.livePedestrians(); })
        .Property("pooledPedestrians", [](TrafficController& c) { return c.pooledPedestrians(); });
}

}  // namespace platform::vehicles
