#include "scenes/gameplay/mission_builder.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/core/check.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/transform.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/nav/nav_mesh.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "game/combat/ai/ai_chains.h"
#include "game/combat/player/player_chains.h"
#include "game/flow/session/level.h"
#include "game/flow/session/levels_manager.h"
#include "game/flow/tutorial/enable_disable_events.h"
#include "game/flow/tutorial/tutorial_manager.h"
#include "game/world/gang_crew.h"
#include "game/world/player_fov.h"
#include "platform/character/character_layers.h"
#include "platform/character/weapon_prefabs.h"
#include "scenes/city/city_builder.h"
#include "scenes/gameplay/people_prefabs.h"
#include "scenes/weapon_data.h"

namespace game::scenes {
namespace {

using engine::GameObject;
using engine::Vector3;

constexpr float kStartHeight = 0.3f;    // a little above the street; the player settles on it
constexpr float kSnapDistance = 12.0f;  // how far a gangster's spot may move to reach the mesh
constexpr float kMarkerLift = 0.05f;    // the marker disc lies just over the street, never in it

Vector3 Flat(float yawDegrees) {
    const float r = yawDegrees * engine::Mathf::Deg2Rad;
    return {std::sin(r), 0, std::cos(r)};
}

// SPOT moved onto the navigation mesh, or SPOT itself (and a warning) when the mesh is not near.
Vector3 OnMesh(const Vector3& spot, const std::string& who) {
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(spot, hit, kSnapDistance, engine::NavMesh::AllAreas)) return hit.position;
    engine::Debug::LogWarning("Mission: no walkable ground near the spot for " + who + "; placed as planned");
    return spot;
}

// Where the level's gangsters wait: spread on a ring around the start, or (the tutorial) in a
// group straight ahead of it, at the marker.
Vector3 EnemySpot(const MissionPlan& plan, int index, bool grouped) {
    const Vector3 start{plan.startX, 0, plan.startZ};
    if (grouped) {
        const Vector3 centre = start + Flat(plan.startYaw) * plan.enemyRing;
        return centre + Flat(plan.startYaw + 90.0f + 120.0f * static_cast<float>(index)) * 2.5f;
    }
    const float step = 360.0f / static_cast<float>(std::max(plan.enemies, 1));
    return start + Flat(plan.startYaw + 30.0f + step * static_cast<float>(index)) * plan.enemyRing;
}

// The ground a level's gangsters hold: a ball round the middle of their spots, reaching past the
// farthest by as much as a spot may move to find the mesh.
struct EnemyArea {
    Vector3 centre;
    float radius = 0;
};
EnemyArea AreaOf(const MissionPlan& plan, bool grouped) {
    const Vector3 start{plan.startX, 0, plan.startZ};
    EnemyArea area{grouped ? start + Flat(plan.startYaw) * plan.enemyRing : start};
    for (int i = 0; i < plan.enemies; ++i)
        area.radius = std::max(area.radius, Vector3::Distance(EnemySpot(plan, i, grouped), area.centre));
    area.radius += kSnapDistance;
    return area;
}

// The level's enemy group: its container, tagged for the player's PlayerFOV, with the trigger the
// FOV judges it by. On the triggers layer no shot, camera, footing or sight line meets it. Its
// gangsters are one crew: the first to see her calls the others.
GameObject* EnemyGroup(engine::Transform& level, const MissionPlan& plan, bool grouped) {
    GameObject* container = GameObject::Create("EnemyContainer", &level);
    container->set_tag(kEnemyGroupTag);
    container->set_layer(platform::character::kTriggersLayer);
    container->AddComponent<GangCrew>();
    const EnemyArea area = AreaOf(plan, grouped);
    auto* post = container->AddComponent<engine::SphereCollider>();
    post->set_isTrigger(true);
    post->set_center(container->transform().InverseTransformPoint(area.centre));
    post->set_radius(area.radius);
    return container;
}

// A gangster of a rifles level gets a rifle in place of whatever gun the template gave him, with
// an AI gunner's rifle stats. The old gun leaves his hand at once (and the world at the end of the
// frame), so his shooter manager, starting later, finds only the rifle there.
void GiveRifle(GameObject& gangster, const WeaponEntry& rifle) {
    auto* gun = gangster.GetComponentInChildren<krShooterWeapon>(true);
    if (gun && gun->category == "Rifle") return;
    engine::Transform* hand = gun ? gun->transform().parent() : nullptr;
    if (gun) {
        gun->transform().SetParent(nullptr);
        engine::Destroy(&gun->gameObject());
    }
    auto* made = platform::character::BuildGun<krShooterWeapon>(
        hand ? *hand : platform::character::WeaponHand(gangster), platform::character::GunKind::Rifle);
    made->damage = rifle.aiDamage;
    made->fireRate = rifle.aiFireRate;
}

// Places the level's gangsters and makes each one's death count for LEVEL once.
void SpawnGangsters(Level& level, const MissionPlan& plan, bool grouped, engine::Transform& container,
                    const GangstersPlaced& onPlaced) {
    // The play scene registers the people prefabs before it builds the missions.
    if (!NS_CHECK(engine::Prefabs::Has(kGangsterPrefab),
                  "Mission '" + plan.name + "': there is no \"Gangster\" template; no enemies placed"))
        return;
    const Vector3 start{plan.startX, 0, plan.startZ};
    std::vector<GameObject*> placed;
    for (int i = 0; i < plan.enemies; ++i) {
        const std::string name = "Gangster" + std::to_string(i);
        const Vector3 at = OnMesh(EnemySpot(plan, i, grouped), name);
        const Vector3 toStart = start - at;
        const engine::Quaternion facing =
            toStart.sqrMagnitude() > 1e-4f
                ? engine::Quaternion::LookRotation(Vector3{toStart.x, 0, toStart.z}.normalized())
                : engine::Quaternion::identity();
        GameObject* gangster = engine::Instantiate(kGangsterPrefab, at, facing, &container);
        if (!gangster) continue;
        gangster->set_name(name);
        placed.push_back(gangster);
        // A mission's gangsters hold their post until they see or hear her; wandering off it they
        // would come upon a player still watching the opening.
        if (auto* ai = gangster->GetComponent<krControlAI>()) ai->wander = false;
        if (plan.rifles) GiveRifle(*gangster, GameWeaponData().Of(platform::character::GunKind::Rifle));
        if (auto* shooter = gangster->GetComponent<krControlAIShooter>()) {
            shooter->accuracy.closeHitChance *= plan.enemyAccuracy;
            shooter->accuracy.farHitChance *= plan.enemyAccuracy;
        }
        auto* health = gangster->GetComponent<krHealthController>();
        // The prefab is ours and always carries health; without it the mission could not end.
        if (!NS_CHECK(health, "Mission '" + plan.name + "': a gangster without health cannot be defeated")) continue;
        engine::Ref<Level> owner = &level;
        engine::Ref<GameObject> self = gangster;
        health->onDead.Add([owner, self](GameObject*) {
            if (owner && self) owner->KilledEnemy(*self);
        });
    }
    if (onPlaced && !placed.empty()) onPlaced(placed);
}

GameObject* Marker(engine::Transform& parent, const Vector3& at) {
    GameObject* marker = GameObject::Create("TargetMarker", &parent);
    marker->transform().set_position(at + Vector3{0, kMarkerLift, 0});
    marker->transform().localScale = {3.0f, 0.05f, 3.0f};
    marker->AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Cylinder(0.5f, 1.0f, 24);
    auto glow = std::make_shared<engine::Material>();
    glow->SetColor("_Color", {1.0f, 0.85f, 0.1f, 1});
    glow->SetColor("_EmissionColor", {0.9f, 0.7f, 0.05f, 1});
    marker->AddComponent<engine::MeshRenderer>()->set_sharedMaterial(glow);
    return marker;
}

GameObject* BuildLevel(engine::Transform& parent, const std::string& objectName, const MissionPlan& plan, bool tutorial,
                       const GangstersPlaced& onPlaced) {
    GameObject* go = GameObject::Create(objectName, &parent);
    GameObject* start = GameObject::Create("PlayerStart", &go->transform());
    start->transform().set_position({plan.startX, kStartHeight, plan.startZ});
    start->transform().set_eulerAngles({0, plan.startYaw, 0});
    GameObject* container = EnemyGroup(go->transform(), plan, tutorial);

    auto* level = go->AddComponent<Level>();
    level->PlayerInitPosition = &start->transform();
    level->totalEnemy = plan.enemies;
    level->OnInitDelayTimer = plan.initDelay;
    engine::Ref<Level> self = level;
    engine::Ref<engine::Transform> enemies = &container->transform();
    // A level starts again when it is shown again or re-initialised; its gangsters come once.
    auto spawned = std::make_shared<bool>(false);
    level->OnInit.Add([self, plan, tutorial, enemies, spawned, onPlaced] {
        if (*spawned || !self || !enemies) return;
        *spawned = true;
        SpawnGangsters(*self, plan, tutorial, *enemies, onPlaced);
    });
    go->SetActive(false);  // the levels manager shows the one being played
    return go;
}

}  // namespace

BuiltMissions BuildMissions(const MissionData& missions, GangstersPlaced onPlaced) {
    BuiltMissions built;
    GameObject* root = GameObject::Create("Missions");
    built.manager = root->AddComponent<LevelsManager>();

    built.tutorial = BuildLevel(root->transform(), "TutorialMission", missions.tutorial, /*tutorial*/ true, onPlaced);
    built.manager->Levels_TUT = built.tutorial;
    for (std::size_t i = 0; i < missions.levels.size(); ++i)
        built.manager->Levels.emplace_back(BuildLevel(root->transform(), "Level" + std::to_string(i),
                                                      missions.levels[i], /*tutorial*/ false, onPlaced));

    const MissionPlan& tut = missions.tutorial;
    const Vector3 gathering = Vector3{tut.startX, 0, tut.startZ} + Flat(tut.startYaw) * tut.enemyRing;
    auto* tutorial = GameObject::Create("TutorialManager", &root->transform())->AddComponent<TutorialManager>();
    built.tutorialManager = tutorial;
    GameObject* marker = Marker(built.tutorial->transform(), gathering);
    tutorial->targetObject = marker;
    // The tutorial is done when its last gangster falls.
    auto* tutorialLevel = built.tutorial->GetComponent<Level>();
    engine::Ref<TutorialManager> manager = tutorial;
    engine::Ref<Level> level = tutorialLevel;
    engine::Transform* containerTransform = built.tutorial->transform().Find("EnemyContainer");
    engine::Ref<GameObject> container = containerTransform ? &containerTransform->gameObject() : nullptr;
    auto watched = std::make_shared<bool>(false);
    engine::Ref<GameObject> markerRef = marker;
    tutorialLevel->OnInit.Add([manager, level, container, watched, markerRef, gathering] {
        if (*watched || !container) return;
        *watched = true;
        // The navigation mesh is baked once the scene has loaded, after it was built: the marker
        // goes onto the ground when the tutorial starts, as its gangsters do.
        if (markerRef)
            markerRef->transform().set_position(OnMesh(gathering, "the marker") + Vector3{0, kMarkerLift, 0});
        for (engine::Transform* child : container->transform().children())
            if (auto* health = child->gameObject().GetComponent<krHealthController>())
                health->onDead.Add([manager, level](GameObject*) {
                    if (manager && level && level->killedEnemy >= level->totalEnemy) manager->setTutComplete();
                });
    });
    return built;
}

void ManageEnemyGroups(const BuiltMissions& built, PlayerFOV& fov) {
    if (!built.manager) return;
    std::vector<GameObject*> levels;
    if (built.tutorial) levels.push_back(built.tutorial);
    for (const auto& level : built.manager->Levels)
        if (level) levels.push_back(level.Get());
    engine::Ref<PlayerFOV> watcher = &fov;
    for (GameObject* level : levels) {
        engine::Transform* container = level->transform().Find("EnemyContainer");
        if (!container) continue;
        engine::Ref<GameObject> group = &container->gameObject();
        // Before the FOV's first update this adds what that update gathers anyway (it starts its
        // list afresh); after it, this is the only way the group gets in. The group may have been
        // switched off by an earlier showing, so its own flag is no test.
        level->AddComponent<EnableDisableEvents>()->onEnable.Add([watcher, group] {
            if (!watcher || !group) return;
            auto& groups = watcher->aiGroupObjects;
            if (std::find(groups.begin(), groups.end(), group) == groups.end()) groups.push_back(group);
        });
    }
}

}  // namespace game::scenes
