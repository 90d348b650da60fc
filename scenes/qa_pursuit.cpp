/*
 * Builds the pursuit yard and implements the probe that spawns cars and places things relative to
 * them. The yard must be built first, since it registers the people prefabs and the crew. Each
 * spawn replaces the remembered car, and the moves relative to a pursuit use that one, so a script
 * spawns before it measures. Clearing searches the scene instead, and so also reaches cars spawned
 * earlier.
 */
#include "scenes/qa_pursuit.h"

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/geometry/mesh.h"
#include "engine/geometry/mesh_filter.h"
#include "engine/nav/nav_mesh.h"
#include "engine/nav/nav_mesh_source.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/capsule_collider.h"
#include "engine/physics/rigidbody.h"
#include "game/world/ai_manager.h"
#include "game/world/pursuit_vehicle.h"
#include "scenes/gameplay/people_prefabs.h"
#include "scenes/solid_block.h"

namespace game::scenes {

namespace {
using engine::GameObject;

constexpr const char* kQaCrew = "QA_Crew";

// The box is centred on AT, so SpeedZoneA at (-60, 2, 0) spans y = 0 to 4 and z = -20 to 20. As a
// trigger it detects bodies without blocking them.
GameObject* Zone(const char* name, const engine::Vector3& at) {
    GameObject* zone = GameObject::Create(name);
    zone->set_tag("AISpeedChecker");
    zone->transform().set_position(at);
    auto* box = zone->AddComponent<engine::BoxCollider>();
    box->set_isTrigger(true);
    box->set_size({20, 4, 40});
    return zone;
}
}  // namespace

void PursuitProbe::Spawn(const char* prefab, const engine::Vector3& at) {
    // Earlier cars stay in the scene, but PlacePlayer and MoveOntoPursuit no longer refer to them.
    newest_ = engine::Instantiate(prefab, at, engine::Quaternion::Euler(0, 90, 0));
}
void PursuitProbe::SpawnPolice(const engine::Vector3& at) { Spawn(kPoliceCarPrefab, at); }
void PursuitProbe::SpawnGangsters(const engine::Vector3& at) { Spawn(kGangsterCarPrefab, at); }

void PursuitProbe::PlacePlayer(float distance) {
    GameObject* player = GameObject::FindWithTag("Player");
    // A reference to a destroyed object reads as null, so once a cleared car is gone this warns
    // until the next spawn.
    if (!newest_ || !player) {
        engine::Debug::LogWarning("PursuitProbe: no pursuit car or no player to place");
        return;
    }
    const engine::Vector3 p = newest_->transform().position();
    // With the car at x = 10 and a distance of 50 the player goes to x = 60. A negative distance
    // puts her on the -x side.
    player->transform().set_position({p.x + distance, p.y, p.z});
}

void PursuitProbe::MoveObject(GameObject* object, const engine::Vector3& at) {
    // A null object is ignored without a warning, unlike in PlacePlayer.
    if (object) object->transform().set_position(at);
}

void PursuitProbe::MoveOntoPursuit(GameObject* object) {
    if (object && newest_) object->transform().set_position(newest_->transform().position());
}

void PursuitProbe::Clear() {
    for (PursuitVehicle* pursuit : engine::FindObjectsOfType<PursuitVehicle>()) {
        // The crew container is a separate object reached through the pursuit, so it is destroyed
        // explicitly, before the object that refers to it.
        if (pursuit->enemyContainer) engine::Runtime::Current().Destroy(&pursuit->enemyContainer->gameObject());
        engine::Runtime::Current().Destroy(&pursuit->gameObject());
    }
}

void PursuitProbe::Reflect(engine::TypeBuilder<PursuitProbe>& t) {
    t.Base<engine::Behaviour>()
        .Operation("SpawnPolice", &PursuitProbe::SpawnPolice)
        .Operation("SpawnGangsters", &PursuitProbe::SpawnGangsters)
        .Operation("PlacePlayer", &PursuitProbe::PlacePlayer)
        .Operation("MoveObject", &PursuitProbe::MoveObject)
        .Operation("MoveOntoPursuit", &PursuitProbe::MoveOntoPursuit)
        .Operation("Clear", &PursuitProbe::Clear);
}

void BuildPursuitYard() {
    RegisterPeoplePrefabs();
    engine::Prefabs::Register(kQaCrew, [](GameObject& root) {
        root.AddComponent<engine::MeshFilter>()->mesh = engine::Mesh::Capsule(0.35f, 1.8f);
    });
    // FindArea is negative for an unknown name, so building the yard again does not register the
    // area twice. It must exist before the road's source names it below.
    if (engine::NavMesh::FindArea("Road") < 0) engine::NavMesh::RegisterArea("Road", 1.5f);
    GameObject* road = SolidBlock("Road", {0, -0.5f, 0}, {300, 1, 300}, {0.12f, 0.12f, 0.14f, 1});
    road->set_tag("Road");
    road->AddComponent<engine::NavMeshSource>()->area = "Road";

    GameObject* player = GameObject::Create("Player");
    player->set_tag("Player");
    // Kinematic, so gravity and collisions do not shift the player from the exact distance a
    // script sets.
    player->AddComponent<engine::Rigidbody>()->set_isKinematic(true);
    auto* capsule = player->AddComponent<engine::CapsuleCollider>();
    capsule->set_center({0, 0.9f, 0});

    auto* wanted = GameObject::Create("AIManager")->AddComponent<AIManager>();
    wanted->player = player;
    wanted->carPoliceAI = {kQaCrew, kQaCrew};
    wanted->GangsterAi_Character = {kQaCrew, kQaCrew};
    Zone("SpeedZoneA", {-60, 2, 0});
    // This zone spans z = 110 to 150, clear of the player at the origin, until a script brings it
    // in with MoveObject.
    Zone("SpeedZoneB", {0, 2, 130});
    GameObject::Create("PursuitProbe")->AddComponent<PursuitProbe>();
}

}  // namespace game::scenes
