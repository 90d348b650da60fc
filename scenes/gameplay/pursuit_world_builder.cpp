#include "scenes/gameplay/pursuit_world_builder.h"

#include <string>

#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "game/world/indoor_check.h"
#include "game/world/traffic_trigger.h"
#include "scenes/city/city_builder.h"
#include "scenes/solid_block.h"

namespace game::scenes {

namespace pursuit_world {

std::vector<Box> SpeedZones() {
    // Along a stretch of street, curb to curb, short of the crossings at its ends.
    const float along = city::kBlockSize - 8.0f, across = city::kStreetWidth, high = 4.0f;
    const float mid = city::kPitch / 2;
    return {
        {{city::StreetLine(2), high / 2, -mid}, {across, high, along}},  // the middle street, south of centre
        {{mid, high / 2, city::StreetLine(2)}, {along, high, across}},   // the cross street, east of centre
        {{city::StreetLine(1), high / 2, mid}, {across, high, along}},
    };
}

Box GarageInside() {
    const float ring = city::StreetLine(0) - city::kStreetWidth / 2;  // the ring's outer curb, west
    return {{ring - 8.0f, 2.0f, 0}, {14.0f, 4.0f, 16.0f}};
}

}  // namespace pursuit_world

namespace {

using engine::GameObject;
using engine::Vector3;

GameObject* Volume(const std::string& name, engine::Transform& parent, const pursuit_world::Box& box) {
    GameObject* go = GameObject::Create(name, &parent);
    go->transform().set_position(box.centre);
    auto* collider = go->AddComponent<engine::BoxCollider>();
    collider->set_size(box.size);
    collider->set_isTrigger(true);
    return go;
}

// Walls on three sides and a roof, open towards the ring street (east).
void BuildGarageShell(engine::Transform& parent, const pursuit_world::Box& inside) {
    const engine::Color wall{0.22f, 0.2f, 0.3f, 1}, roof{0.16f, 0.14f, 0.22f, 1};
    const Vector3 c = inside.centre, s = inside.size;
    const float t = 0.4f, h = s.y + 0.6f;
    SolidBlock("GarageBack", {c.x - s.x / 2 - t / 2, h / 2, c.z}, {t, h, s.z + 2 * t}, wall)
        ->transform()
        .SetParent(&parent);
    for (int side = -1; side <= 1; side += 2)
        SolidBlock(side < 0 ? "GarageSouth" : "GarageNorth", {c.x, h / 2, c.z + side * (s.z / 2 + t / 2)}, {s.x, h, t},
                   wall)
            ->transform()
            .SetParent(&parent);
    SolidBlock("GarageRoof", {c.x, h + t / 2, c.z}, {s.x + 2 * t, t, s.z + 2 * t}, roof)
        ->transform()
        .SetParent(&parent);
}

// A row of parked cars by the east curb of the ring: the traffic the garage switches off.
GameObject* BuildParkedBlock(engine::Transform& parent) {
    GameObject* block = GameObject::Create("ParkedTraffic", &parent);
    const float curb = city::StreetLine(city::kBlocksPerSide) + city::kStreetWidth / 2 - 1.4f;
    const engine::Color colours[] = {{0.55f, 0.1f, 0.12f, 1}, {0.15f, 0.3f, 0.55f, 1}, {0.8f, 0.8f, 0.82f, 1}};
    for (int i = 0; i < 3; ++i) {
        GameObject* car = SolidBlock("ParkedCar" + std::to_string(i), {curb, 0.75f, -60.0f - 7.0f * i},
                                     {2.0f, 1.5f, 4.5f}, colours[i]);
        car->set_tag("Vehicle");
        car->transform().SetParent(&block->transform());
    }
    return block;
}

}  // namespace

void BuildPursuitWorld() {
    IndoorCheck::isIndoorCheck = false;  // a new scene: she has not left any indoor area yet
    GameObject* root = GameObject::Create("PursuitWorld");
    GameObject* zones = GameObject::Create("SpeedZones", &root->transform());
    int index = 0;
    for (const pursuit_world::Box& zone : pursuit_world::SpeedZones())
        Volume("SpeedZone" + std::to_string(index++), zones->transform(), zone)->set_tag("AISpeedChecker");

    const pursuit_world::Box inside = pursuit_world::GarageInside();
    GameObject* garage = GameObject::Create("Garage", &root->transform());
    BuildGarageShell(garage->transform(), inside);
    GameObject* indoor = Volume("Indoor", garage->transform(), inside);
    indoor->AddComponent<IndoorCheck>();
    indoor->AddComponent<TrafficTrigger>()->traffic = BuildParkedBlock(root->transform());
}

}  // namespace game::scenes
