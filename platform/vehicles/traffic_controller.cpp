#include "platform/vehicles/traffic_controller.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/time.h"
#include "engine/geometry/bounds.h"
#include "engine/math/random.h"
#include "engine/nav/nav_mesh.h"
#include "platform/vehicles/camera_sight.h"

namespace platform::vehicles {

namespace {

// Roughly one standing person, so a spot counts as seen as soon as any bit of them would be.
const engine::Vector3 kPersonSize{0.8f, 1.9f, 0.8f};

bool Finite(float v) { return std::isfinite(v); }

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
    ValidateSettings();
}

// Scene data may carry anything: every bad value gets an error line and a working default.
void TrafficController::ValidateSettings() {
    if (maxPedestrians < 0) {
        engine::Debug::LogError("TrafficController: maxPedestrians " + std::to_string(maxPedestrians) +
                                " is negative; using 0");
        maxPedestrians = 0;
    }
    if (!Finite(minSpawnRadius) || minSpawnRadius < 0) {
        engine::Debug::LogError("TrafficController: minSpawnRadius must be a distance of 0 or more; using " +
                                Text(kDefaultMinSpawnRadius));
        minSpawnRadius = kDefaultMinSpawnRadius;
    }
    if (!Finite(maxSpawnRadius) || maxSpawnRadius < minSpawnRadius) {
        const float fallback = minSpawnRadius + (kDefaultMaxSpawnRadius - kDefaultMinSpawnRadius);
        engine::Debug::LogError("TrafficController: maxSpawnRadius must be at least minSpawnRadius; using " +
                                Text(fallback));
        maxSpawnRadius = fallback;
    }
    if (!Finite(spawnInterval) || spawnInterval <= 0) {
        engine::Debug::LogError("TrafficController: spawnInterval must be above 0 seconds; using " +
                                Text(kDefaultSpawnInterval));
        spawnInterval = kDefaultSpawnInterval;
    }
}

void TrafficController::Update() {
    sinceSpawn_ += engine::Time::deltaTime;
    if (sinceSpawn_ < spawnInterval) return;
    sinceSpawn_ = 0.0f;
    StrikeOffVanished();
    if (currentPedestrians < maxPedestrians) SpawnPedestrian();
}

bool TrafficController::ResolvePlayer() {
    if (player) return true;
    if (engine::GameObject* tagged = engine::GameObject::FindWithTag("Player")) player = &tagged->transform();
    return static_cast<bool>(player);
}

bool TrafficController::PrefabUsable() {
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
    std::erase_if(pedestrians_, [](const engine::Ref<engine::GameObject>& p) { return !p || p->destroyPending(); });
    currentPedestrians = std::min(currentPedestrians, static_cast<int>(pedestrians_.size()));
}

int TrafficController::livePedestrians() {
    StrikeOffVanished();
    return static_cast<int>(pedestrians_.size());
}

bool TrafficController::FindPedestrianSpawnPoint(engine::Vector3& point) {
    if (!ResolvePlayer()) return false;
    const engine::Vector3 centre = player->position();
    const int walkable = 1 << engine::NavMesh::kWalkable;
    engine::Random& random = engine::Random::Default();
    for (int attempt = 0; attempt < kPlacementAttempts; ++attempt) {
        const float angle = random.Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        const float radius = random.Range(minSpawnRadius, maxSpawnRadius);
        const engine::Vector3 wanted = centre + engine::Vector3{std::cos(angle), 0.0f, std::sin(angle)} * radius;
        engine::NavMeshHit hit;
        if (!engine::NavMesh::SamplePosition(wanted, hit, kSampleDistance, walkable)) continue;
        // The mesh point may lie a little off the ring; keep the promise of the radii.
        const engine::Vector3 offset = hit.position - centre;
        const float flat = std::sqrt(offset.x * offset.x + offset.z * offset.z);
        if (flat < minSpawnRadius || flat > maxSpawnRadius) continue;
        const engine::Bounds person(hit.position + engine::Vector3{0.0f, kPersonSize.y * 0.5f, 0.0f}, kPersonSize);
        if (SeenByAnyCamera(person)) continue;
        point = hit.position;
        return true;
    }
    return false;
}

bool TrafficController::SpawnPedestrian() {
    if (!PrefabUsable() || !ResolvePlayer()) return false;
    engine::Vector3 at;
    if (!FindPedestrianSpawnPoint(at)) return false;
    const float yaw = engine::Random::Default().Range(0.0f, 360.0f);
    const engine::Quaternion facing = engine::Quaternion::Euler(0.0f, yaw, 0.0f);
    engine::GameObject* person = pool_.Take(at, facing, pedestrianContainer.Get());
    if (!person) person = engine::Instantiate(pedestrianPrefab, at, facing, pedestrianContainer.Get());
    if (!person) return false;
    pedestrians_.emplace_back(person);
    ++currentPedestrians;
    return true;
}

bool TrafficController::TakeBack(engine::GameObject& person) {
    const auto own = std::find_if(pedestrians_.begin(), pedestrians_.end(),
                                  [&person](const engine::Ref<engine::GameObject>& p) { return p.Get() == &person; });
    if (own == pedestrians_.end()) return false;
    pool_.set_capacity(static_cast<std::size_t>(maxPedestrians));
    if (!pool_.Return(person)) return false;
    pedestrians_.erase(own);
    return true;
}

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
        .Operation("SpawnPedestrian", &TrafficController::SpawnPedestrian)
        .Property("livePedestrians", [](TrafficController& c) { return c.livePedestrians(); })
        .Property("pooledPedestrians", [](TrafficController& c) { return c.pooledPedestrians(); });
}

}  // namespace platform::vehicles
