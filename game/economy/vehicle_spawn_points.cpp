#include "game/economy/vehicle_spawn_points.h"

#include "engine/core/time.h"
#include "engine/math/quaternion.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/physics.h"

namespace game {

namespace {

// A car's room, as a sphere held above the kerb so the ground itself does not count.
constexpr float kRoomRadius = 1.6f;
constexpr float kRoomHeight = 1.8f;

// Left, right, ahead, behind: the directions the points take turn about.
constexpr engine::Vector3 kDirections[] = {{-1, 0, 0}, {1, 0, 0}, {0, 0, 1}, {0, 0, -1}};

engine::Quaternion Yaw(const engine::Transform& t) { return engine::Quaternion::Euler(0, t.eulerAngles().y, 0); }

}  // namespace

void VehicleSpawnPoints::Start() { Follow(); }

void VehicleSpawnPoints::Update() {
    untilNext_ -= engine::Time::deltaTime;
    if (untilNext_ > 0) return;
    untilNext_ = interval;
    Follow();
}

engine::Vector3 VehicleSpawnPoints::SpotFor(std::size_t k) const {
    const engine::Transform* she = player.Get();
    if (!she) return {};
    const engine::Vector3 direction = kDirections[k % std::size(kDirections)];
    // The fifth point and on go one step further out, so two points never share a spot.
    const float reach = distance * static_cast<float>(1 + k / std::size(kDirections));
    return she->position() + Yaw(*she) * (direction * reach);
}

bool VehicleSpawnPoints::Clear(const engine::Vector3& at) {
    return !engine::Physics::CheckSphere(at + engine::Vector3{0, kRoomHeight, 0}, kRoomRadius,
                                         engine::Physics::DefaultRaycastLayers,
                                         engine::QueryTriggerInteraction::Ignore);
}

void VehicleSpawnPoints::Follow() {
    const engine::Transform* she = player.Get();
    if (!she) return;
    placed_.resize(points.size(), false);
    const int road = engine::NavMesh::GetAreaFromName("Road");
    for (std::size_t k = 0; k < points.size(); ++k) {
        engine::Transform* point = points[k].Get();
        if (!point) continue;
        const engine::Vector3 spot = SpotFor(k);
        // The spot itself, then further out the same way: a car called there last time (or one
        // parked) takes the near place, and the next one comes beside it rather than into it.
        bool found = false;
        for (float stretch : {1.0f, 1.6f, 2.2f}) {
            const engine::Vector3 wanted = she->position() + (spot - she->position()) * stretch;
            engine::NavMeshHit hit;
            if (road < 0 || !engine::NavMesh::SamplePosition(wanted, hit, searchRadius, 1 << road)) continue;
            engine::Vector3 apart = hit.position - she->position();
            apart.y = 0;
            if (apart.magnitude() < minDistance || !Clear(hit.position)) continue;
            point->set_position(hit.position);
            found = true;
            break;
        }
        if (found) placed_[k] = true;
        else if (!placed_[k]) point->set_position(spot);
        else continue;
        point->set_rotation(Yaw(*she));
    }
}

void VehicleSpawnPoints::Reflect(engine::TypeBuilder<VehicleSpawnPoints>& t) {
    t.Base<engine::Behaviour>()
        .Field("player", &VehicleSpawnPoints::player)
        .Field("points", &VehicleSpawnPoints::points)
        .Field("distance", &VehicleSpawnPoints::distance)
        .Field("searchRadius", &VehicleSpawnPoints::searchRadius)
        .Field("minDistance", &VehicleSpawnPoints::minDistance)
        .Field("interval", &VehicleSpawnPoints::interval)
        .Operation("Follow", &VehicleSpawnPoints::Follow);
}

}  // namespace game
