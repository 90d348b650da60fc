#include "scenes/city/city_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/math/random.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/physics/box_collider.h"
#include "engine/audio/listener_point.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/render_settings.h"
#include "game/combat/player/player_chains.h"
#include "platform/character/character_layers.h"
#include "platform/vehicles/road_network.h"
#include "scenes/lit_material.h"

namespace game::scenes {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Material;
using engine::Mesh;
using engine::Transform;
using engine::Vector3;
using namespace city;

constexpr const char* kRoad = "Road";
constexpr const char* kWalkable = "Walkable";
constexpr const char* kSolid = "Not Walkable";
constexpr float kRoofThickness = 0.3f;

// Every shared asset of one build: unit shapes scaled per object, so a city of a few hundred
// pieces uploads a handful of meshes.
struct Kit {
    std::shared_ptr<Mesh> box = Mesh::Box();
    std::shared_ptr<Mesh> plane = Mesh::Plane(1, 1);
    std::shared_ptr<Mesh> pole = Mesh::Cylinder(0.5f, 1.0f, 8);
    std::shared_ptr<Material> ground = LitMaterial({0.05f, 0.04f, 0.08f, 1});
    std::shared_ptr<Material> asphalt = LitMaterial({0.09f, 0.09f, 0.12f, 1});
    std::shared_ptr<Material> crossing = LitMaterial({0.55f, 0.55f, 0.62f, 1});
    std::shared_ptr<Material> sidewalk = LitMaterial({0.20f, 0.19f, 0.25f, 1});
    std::shared_ptr<Material> plaza = LitMaterial({0.24f, 0.20f, 0.30f, 1});
    std::shared_ptr<Material> helipad = LitMaterial({0.9f, 0.75f, 0.1f, 1}, {0.35f, 0.28f, 0.02f, 1});
    std::shared_ptr<Material> roof = LitMaterial({0.12f, 0.12f, 0.16f, 1});
    std::shared_ptr<Material> ladder = LitMaterial({0.45f, 0.42f, 0.38f, 1});
    std::shared_ptr<Material> bench = LitMaterial({0.30f, 0.18f, 0.12f, 1});
    std::shared_ptr<Material> crate = LitMaterial({0.35f, 0.27f, 0.16f, 1});
    std::shared_ptr<Material> metal = LitMaterial({0.25f, 0.25f, 0.3f, 1});
    std::vector<std::shared_ptr<Material>> towers{LitMaterial({0.10f, 0.09f, 0.15f, 1}),
                                                  LitMaterial({0.14f, 0.13f, 0.21f, 1}),
                                                  LitMaterial({0.08f, 0.10f, 0.14f, 1})};
    std::vector<Color> neon{{1.0f, 0.2f, 0.6f, 1}, {0.1f, 0.85f, 0.95f, 1}, {0.55f, 0.25f, 1.0f, 1}};
    std::vector<std::shared_ptr<Material>> neonGlow;
    Kit() {
        for (const Color& c : neon) neonGlow.push_back(LitMaterial(c, c));
    }
};

GameObject* Group(const char* name, Transform& parent) { return GameObject::Create(name, &parent); }

// A visible piece: unit MESH scaled to SIZE with its centre at CENTRE.
GameObject* Piece(const std::string& name, Transform& parent, const std::shared_ptr<Mesh>& mesh,
                  const std::shared_ptr<Material>& material, Vector3 centre, Vector3 size) {
    GameObject* go = GameObject::Create(name, &parent);
    go->transform().localPosition = centre;
    go->transform().localScale = size;
    go->AddComponent<engine::MeshFilter>()->mesh = mesh;
    go->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(material);
    return go;
}

// A piece the physics and the navmesh both see, the navmesh as AREA.
GameObject* Block(const std::string& name, Transform& parent, const std::shared_ptr<Mesh>& mesh,
                  const std::shared_ptr<Material>& material, Vector3 centre, Vector3 size, const char* area) {
    GameObject* go = Piece(name, parent, mesh, material, centre, size);
    go->AddComponent<engine::BoxCollider>();  // the unit box, scaled with the object
    go->AddComponent<engine::NavMeshSource>()->area = area;
    return go;
}

// A flat surface at height Y: the plane draws it and a thin slab under it collides.
GameObject* Surface(const std::string& name, Transform& parent, const Kit& kit,
                    const std::shared_ptr<Material>& material, float x, float z, float y, float width, float depth,
                    const char* area) {
    GameObject* go = Piece(name, parent, kit.plane, material, {x, y, z}, {width, 1, depth});
    auto* collider = go->AddComponent<engine::BoxCollider>();
    collider->set_size({1, 0.02f, 1});
    collider->set_center({0, -0.01f, 0});
    go->AddComponent<engine::NavMeshSource>()->area = area;
    return go;
}

void ApplyNightSky() {
    // The menu backdrop's night: violet zenith, magenta horizon glow, and its haze stretched over
    // a city several times its size so it starts past the nearest blocks.
    using engine::RenderSettings;
    RenderSettings::skybox = RenderSettings::CreateGradientSkybox();
    RenderSettings::skybox->SetColor("_TopColor", Color{0.02f, 0.01f, 0.06f, 1});
    RenderSettings::skybox->SetColor("_HorizonColor", Color{0.35f, 0.08f, 0.32f, 1});
    RenderSettings::skybox->SetColor("_BottomColor", Color{0.03f, 0.02f, 0.05f, 1});
    RenderSettings::ambientLight = Color{0.18f, 0.16f, 0.28f, 1};
    RenderSettings::fog = true;
    RenderSettings::fogColor = Color{0.20f, 0.06f, 0.22f, 1};
    RenderSettings::fogStartDistance = 120.0f;
    RenderSettings::fogEndDistance = 520.0f;
}

// Streets: intersections and the stretches between them are Road; the crossings at both ends of
// every stretch are left out of the Road and laid as Walkable, so pedestrians prefer them.
void BuildStreets(Transform& city, const Kit& kit, engine::Random& random) {
    Transform& streets = Group("Streets", city)->transform();
    Transform& spawns = Group("SpawnPoints", city)->transform();
    const float roadLength = kBlockSize - 2 * kCrossingWidth;
    int spawn = 0;
    for (int a = 0; a <= kBlocksPerSide; ++a)
        for (int b = 0; b <= kBlocksPerSide; ++b)
            Surface("Intersection" + std::to_string(a * (kBlocksPerSide + 1) + b), streets, kit, kit.asphalt,
                    StreetLine(a), StreetLine(b), kRoadHeight, kStreetWidth, kStreetWidth, kRoad);
    for (int axis = 0; axis < 2; ++axis)
        for (int line = 0; line <= kBlocksPerSide; ++line)
            for (int seg = 0; seg < kBlocksPerSide; ++seg) {
                const float across = StreetLine(line), along = BlockCentre(seg);
                // axis 0 runs along x, axis 1 along z.
                auto at = [&](float alongOffset, float acrossOffset) {
                    return axis == 0 ? std::pair{along + alongOffset, across + acrossOffset}
                                     : std::pair{across + acrossOffset, along + alongOffset};
                };
                auto size = [&](float alongSize, float acrossSize) {
                    return axis == 0 ? std::pair{alongSize, acrossSize} : std::pair{acrossSize, alongSize};
                };
                const std::string id = std::to_string((axis * (kBlocksPerSide + 1) + line) * kBlocksPerSide + seg);
                auto [rx, rz] = at(0, 0);
                auto [rw, rd] = size(roadLength, kStreetWidth);
                Surface("Road" + id, streets, kit, kit.asphalt, rx, rz, kRoadHeight, rw, rd, kRoad);
                for (int end = -1; end <= 1; end += 2) {
                    auto [cx, cz] = at(end * (kBlockSize - kCrossingWidth) / 2, 0);
                    auto [cw, cd] = size(kCrossingWidth, kStreetWidth);
                    Surface("Crossing" + id + (end < 0 ? "a" : "b"), streets, kit, kit.crossing, cx, cz, kRoadHeight,
                            cw, cd, kWalkable);
                }
                // One spawn point per stretch, in a lane, so traffic and arrivals spread over the city.
                const float lane = (random.Range(0, 2) == 0 ? -1.0f : 1.0f) * random.Range(1.5f, 3.5f);
                auto [sx, sz] = at(random.Range(-roadLength / 3, roadLength / 3), lane);
                GameObject* point = GameObject::Create("SpawnPoint" + std::to_string(spawn++), &spawns);
                point->set_tag("SpawnPoint");
                point->transform().localPosition = {sx, kRoadHeight + 0.05f, sz};
            }
}

// The traffic's lanes: one each way along every stretch of street, kLaneOffset to the right of
// the centre line (traffic keeps right), from the edge of one intersection to the edge of the
// next, so a lane runs over its stretch of Road and the crossings at its two ends and leaves the
// intersections to the turns. Every intersection is a node.
void BuildRoadNetwork(GameObject& city) {
    auto* network = city.AddComponent<platform::vehicles::RoadNetwork>();
    constexpr int kSide = kBlocksPerSide + 1;
    for (int a = 0; a < kSide; ++a)
        for (int b = 0; b < kSide; ++b) network->AddNode({StreetLine(a), kRoadHeight, StreetLine(b)});
    const auto node = [](int a, int b) { return a * kSide + b; };
    const float reach = kStreetWidth / 2;
    for (int line = 0; line < kSide; ++line)
        for (int seg = 0; seg < kBlocksPerSide; ++seg) {
            // The ring road round the city is a little faster than the streets inside it.
            const bool ring = line == 0 || line == kBlocksPerSide;
            const float limit = ring ? kRingSpeedLimit : kStreetSpeedLimit;
            // Along x at z = StreetLine(line), then along z at x = StreetLine(line).
            const int alongX[2] = {node(seg, line), node(seg + 1, line)};
            const int alongZ[2] = {node(line, seg), node(line, seg + 1)};
            for (const int* ends : {alongX, alongZ})
                for (int way = 0; way < 2; ++way) {
                    const int from = ends[way], to = ends[1 - way];
                    const Vector3 a = network->node(from), b = network->node(to);
                    const Vector3 dir = (b - a) * (1.0f / Vector3::Distance(a, b));
                    const Vector3 right{dir.z, 0, -dir.x};
                    network->AddLane(from, to, a + dir * reach + right * kLaneOffset,
                                     b - dir * reach + right * kLaneOffset, kLaneWidth, limit);
                }
        }
    network->LinkCrossings();
}

struct Lot {
    float x, z, width, depth;
    int alleySideX, alleySideZ;  // which way the alley cross lies from the lot: -1 or +1
};

void BuildLadder(Transform& parent, const Kit& kit, const Lot& lot, float height, int index) {
    // Against the alley-facing wall along x, reaching a metre above the roof so the climb ends on it.
    const float depth = 0.8f;
    const float x = lot.x + lot.alleySideX * (lot.width / 2 + depth / 2);
    GameObject* ladder = Piece("Ladder" + std::to_string(index), parent, kit.box, kit.ladder,
                               {x, (height + kRoofThickness + 1.0f) / 2, lot.z},
                               {depth, height + kRoofThickness + 1.0f, 1.2f});
    ladder->set_tag("Ladder");
    ladder->set_layer(platform::character::kTriggersLayer);
    ladder->AddComponent<engine::BoxCollider>()->set_isTrigger(true);
    // Climbable: the ladder finds its wall, its foot and the roof it leads to by itself.
    ladder->AddComponent<game::krTriggerLadderAction>();
}

void BuildBlocks(Transform& city, const Kit& kit, engine::Random& random) {
    Transform& blocks = Group("Blocks", city)->transform();
    Transform& props = Group("Props", city)->transform();
    const int plazaBlock = [&] {
        // An inner block, so the helicopter comes down among the towers, not at the edge.
        const int inner[] = {1, 2};
        return inner[random.Range(0, 2)] * kBlocksPerSide + inner[random.Range(0, 2)];
    }();

    std::vector<Lot> lots;
    const float lotSpan = kBlockSize / 2 - kSidewalkWidth - kAlleyWidth / 2;  // 15 m
    for (int i = 0; i < kBlocksPerSide; ++i)
        for (int j = 0; j < kBlocksPerSide; ++j) {
            const int id = i * kBlocksPerSide + j;
            const float bx = BlockCentre(i), bz = BlockCentre(j);
            const bool plaza = id == plazaBlock;
            Block((plaza ? "Plaza" : "Sidewalk") + std::to_string(id), blocks, kit.box,
                  plaza ? kit.plaza : kit.sidewalk, {bx, kCurbHeight / 2, bz}, {kBlockSize, kCurbHeight, kBlockSize},
                  kWalkable);
            if (plaza) {
                Piece("Helipad", blocks, kit.pole, kit.helipad, {bx, kCurbHeight + 0.02f, bz}, {14, 0.04f, 14});
                continue;
            }
            for (int sx = -1; sx <= 1; sx += 2)
                for (int sz = -1; sz <= 1; sz += 2) {
                    const float insetA = random.Range(0.5f, 1.5f), insetB = random.Range(0.5f, 1.5f);
                    const float insetC = random.Range(0.5f, 1.5f), insetD = random.Range(0.5f, 1.5f);
                    const float inner = kAlleyWidth / 2, outer = inner + lotSpan;
                    const float x0 = inner + insetA, x1 = outer - insetB, z0 = inner + insetC, z1 = outer - insetD;
                    lots.push_back({bx + sx * (x0 + x1) / 2, bz + sz * (z0 + z1) / 2, x1 - x0, z1 - z0, -sx, -sz});
                }
            // Benches on two sides of the sidewalk ring, crates in the alley.
            const float ring = kBlockSize / 2 - kSidewalkWidth / 2 + 0.4f;
            for (int side = 0; side < 2; ++side) {
                const float sign = random.Range(0, 2) == 0 ? -1.0f : 1.0f;
                const float along = (random.Range(0, 2) == 0 ? -1.0f : 1.0f) * 9.0f;
                const Vector3 at = side == 0 ? Vector3{bx + along, kCurbHeight + 0.25f, bz + sign * ring}
                                             : Vector3{bx + sign * ring, kCurbHeight + 0.25f, bz + along};
                const Vector3 size = side == 0 ? Vector3{2.0f, 0.5f, 0.6f} : Vector3{0.6f, 0.5f, 2.0f};
                Block("Bench" + std::to_string(id * 2 + side), props, kit.box, kit.bench, at, size, kSolid);
            }
            const float crateAlong = random.Range(6.0f, 14.0f) * (random.Range(0, 2) == 0 ? -1.0f : 1.0f);
            const float crate = random.Range(0.8f, 1.2f);
            Block("Crate" + std::to_string(id), props, kit.box, kit.crate,
                  {bx + crateAlong, kCurbHeight + crate / 2, bz + 1.2f}, {crate, crate, crate}, kSolid);
        }

    // The rooftops: distinct lots, low enough for a ladder.
    std::vector<bool> rooftop(lots.size(), false);
    for (int picked = 0; picked < kRooftops && picked < static_cast<int>(lots.size());) {
        const auto k = static_cast<std::size_t>(random.Range(0, static_cast<int>(lots.size())));
        if (!rooftop[k]) rooftop[k] = true, ++picked;
    }
    const float half = StreetLine(kBlocksPerSide);
    int roofIndex = 0;
    for (std::size_t k = 0; k < lots.size(); ++k) {
        const Lot& lot = lots[k];
        // Taller towards downtown; the rooftops stay low-rise.
        const float downtown = 1.0f - 0.55f * (std::abs(lot.x) + std::abs(lot.z)) / (2 * half);
        const float height = rooftop[k] ? random.Range(8.0f, 14.0f) : random.Range(14.0f, 70.0f) * downtown;
        const auto& material = kit.towers[static_cast<std::size_t>(random.Range(0, 3))];
        const std::string id = std::to_string(k);
        Block("Building" + id, blocks, kit.box, material, {lot.x, height / 2, lot.z}, {lot.width, height, lot.depth},
              kSolid);
        if (rooftop[k]) {
            // The slab sits on the tower; only its top is left walkable, the tower clears the rest.
            Block("Roof" + std::to_string(roofIndex), blocks, kit.box, kit.roof,
                  {lot.x, height + kRoofThickness / 2, lot.z}, {lot.width, kRoofThickness, lot.depth}, kWalkable);
            BuildLadder(blocks, kit, lot, height, roofIndex);
            ++roofIndex;
        } else if (random.Range(0, 3) == 0) {
            const auto& glow = kit.neonGlow[static_cast<std::size_t>(random.Range(0, 3))];
            Piece("Neon" + id, blocks, kit.box, glow, {lot.x, height * random.Range(0.45f, 0.9f), lot.z},
                  {lot.width + 0.3f, 0.6f, lot.depth + 0.3f});
        }
    }
}

// A lamp at one corner of every block: enough light to read the streets, few enough for the
// shader's eight nearest point lights.
void BuildLamps(Transform& city, const Kit& kit, engine::Random& random) {
    Transform& lamps = Group("Lamps", city)->transform();
    const float corner = kBlockSize / 2 - 1.0f;
    for (int i = 0; i < kBlocksPerSide; ++i)
        for (int j = 0; j < kBlocksPerSide; ++j) {
            const float x = BlockCentre(i) + (random.Range(0, 2) == 0 ? -corner : corner);
            const float z = BlockCentre(j) + (random.Range(0, 2) == 0 ? -corner : corner);
            const std::string id = std::to_string(i * kBlocksPerSide + j);
            Block("LampPost" + id, lamps, kit.pole, kit.metal, {x, kCurbHeight + 2.5f, z}, {0.25f, 5.0f, 0.25f},
                  kSolid);
            GameObject* bulb = GameObject::Create("Lamp" + id, &lamps);
            bulb->transform().localPosition = {x, kCurbHeight + 5.3f, z};
            auto* light = bulb->AddComponent<engine::Light>();
            light->type = engine::Light::Type::Point;
            light->color = kit.neon[static_cast<std::size_t>(random.Range(0, 3))];
            light->intensity = 1.8f;
            light->range = 18.0f;
        }
}

// The edge of the world: a glowing rail along the ground's edge and a wall over it that nothing
// passes, so a car driven flat out past the ring road stops there instead of falling off the
// ground (and being set back on its wheels at the edge, to fall again). The wall is no navmesh
// source: it stands where there is no mesh to change.
void BuildBounds(Transform& city, const Kit& kit, float extent) {
    Transform& bounds = Group("Bounds", city)->transform();
    constexpr float kWallHeight = 300.0f, kWallThickness = 2.0f;  // over any flight
    const float at = extent / 2 - kWallThickness / 2;
    for (int side = 0; side < 4; ++side) {
        const bool alongX = side < 2;
        const float sign = side % 2 == 0 ? -1.0f : 1.0f;
        const Vector3 centre = alongX ? Vector3{0, 0, sign * at} : Vector3{sign * at, 0, 0};
        const Vector3 length = alongX ? Vector3{extent, 0, kWallThickness} : Vector3{kWallThickness, 0, extent};
        Piece("EdgeRail" + std::to_string(side), bounds, kit.box, kit.neonGlow[1], centre + Vector3{0, 0.3f, 0},
              length + Vector3{0, 0.6f, 0});
        GameObject* wall = GameObject::Create("EdgeWall" + std::to_string(side), &bounds);
        wall->transform().localPosition = centre + Vector3{0, kWallHeight / 2, 0};
        wall->AddComponent<engine::BoxCollider>()->set_size(length + Vector3{0, kWallHeight, 0});
    }
}

}  // namespace

void BuildCity(std::uint64_t seed) {
    // Registered once; a cost changed since stays. Asking quietly: an unknown area is expected here.
    if (engine::NavMesh::FindArea(kRoad) < 0) engine::NavMesh::RegisterArea(kRoad, 1.5f);
    engine::Random random(seed);
    const Kit kit;
    ApplyNightSky();

    GameObject* city = GameObject::Create("City");
    Transform& root = city->transform();
    const float extent = 2 * StreetLine(kBlocksPerSide) + kStreetWidth + 40.0f;
    GameObject* ground = Piece("Ground", root, kit.plane, kit.ground, {0, 0, 0}, {extent, 1, extent});
    auto* groundCollider = ground->AddComponent<engine::BoxCollider>();
    groundCollider->set_size({1, 0.5f, 1});
    groundCollider->set_center({0, -0.25f, 0});
    ground->AddComponent<engine::NavMeshSource>()->area = kWalkable;

    BuildBounds(root, kit, extent);
    BuildStreets(root, kit, random);
    BuildRoadNetwork(*city);
    BuildBlocks(root, kit, random);
    BuildLamps(root, kit, random);

    GameObject* camera = GameObject::Create("Main Camera", &root);
    camera->set_tag("MainCamera");
    auto* lens = camera->AddComponent<engine::Camera>();
    camera->AddComponent<engine::ListenerPoint>();  // the player hears the city from the camera
    lens->fieldOfView = 55.0f;
    camera->transform().set_position({0, 150, -190});
    camera->transform().LookAt({0, 0, 0});

    GameObject* moon = GameObject::Create("Moonlight", &root);
    moon->AddComponent<engine::Light>()->intensity = 0.55f;
    moon->transform().set_eulerAngles({50, -30, 0});
    engine::Debug::Log("City built from seed " + std::to_string(seed));
}

}  // namespace game::scenes
