#include "scenes/gameplay/people_prefabs.h"

#include <atomic>
#include <cstdint>
#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/prefab.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "game/combat/player/player_chains.h"
#include "game/world/ai_death.h"
#include "game/world/destroy_object.h"
#include "scenes/gameplay/police_dispatch.h"
#include "platform/vehicles/vehicle_models.h"
#include "scenes/gameplay/pursuit_cars.h"
#include "scenes/people/ai_character_builder.h"
#include "scenes/weapon_data.h"

namespace game::scenes {
namespace {

using engine::GameObject;

constexpr float kCivilianClearDistance = 70.0f;  // metres; beyond it, and unseen, a walker goes
// A mission's gangsters wait wherever the player is; only their bodies are cleared away.
constexpr float kGangsterClearDistance = 1.0e6f;

// Each new character gets the next seed: the crowd varies, and a run is still repeatable.
std::uint64_t nextPersonSeed = 1;
std::uint64_t NextSeed() { return nextPersonSeed++; }

enum class DeathReport { Civilian, Police, Gangster };

// DESPAWNDISTANCE 0: the body stays for good; otherwise a DestroyObject removes it shortly after
// death, and while alive once it is that far away and unseen.
void AddDeathHandling(GameObject& root, DeathReport report, float despawnDistance) {
    auto* death = root.AddComponent<AIDeath>();
    if (engine::Transform* body = root.transform().Find("BodyMesh")) death->bodyMesh = &body->gameObject();
    if (despawnDistance > 0) {
        auto* despawn = root.AddComponent<DestroyObject>();
        despawn->clearDistance = despawnDistance;
        despawn->myRoot = &root;
        despawn->human = true;
        if (auto* renderer = root.GetComponentInChildren<engine::MeshRenderer>(true)) despawn->myBody = renderer;
    }
    auto* health = root.GetComponent<krHealthController>();
    if (!health) return;
    // Killing a civilian or an officer makes the player wanted: from then on the police hunt her.
    auto byPlayer = std::make_shared<bool>(false);
    health->onReceiveDamage.Add([byPlayer](const platform::character::Damage& damage) {
        const engine::Transform* sender = damage.sender.Get();
        *byPlayer = sender && const_cast<engine::Transform*>(sender)->root()->gameObject().CompareTag("Player");
    });
    engine::Ref<AIDeath> self = death;
    health->onDead.Add([self, report, byPlayer](GameObject*) {
        if (*byPlayer && report != DeathReport::Gangster) SetPoliceHostile(true);
        if (!self) return;
        switch (report) {
            case DeathReport::Civilian: self->OnAiDeath(); break;
            case DeathReport::Police: self->OnPoliceDeath(); break;
            case DeathReport::Gangster: self->OnGangsterDeath(); break;
        }
    });
}

void Civilian(GameObject& root) {
    BuildAICharacter(root, AIRole::Civilian, NextSeed());
    AddDeathHandling(root, DeathReport::Civilian, kCivilianClearDistance);
}

}  // namespace

void SeedPeople(std::uint64_t first) { nextPersonSeed = first; }

void RegisterPeoplePrefabs() {
    engine::Prefabs::Register(kCivilianPrefab, Civilian);
    engine::Prefabs::Register(kPedestrianPrefab, Civilian);
    engine::Prefabs::Register(kPolicePrefab, [](GameObject& root) {
        BuildAICharacter(root, AIRole::Police, NextSeed());
        ApplyAIWeaponData(root, GameWeaponData());
        root.AddComponent<PoliceDispatch>();
        AddDeathHandling(root, DeathReport::Police, 0);  // an officer's body stays
    });
    engine::Prefabs::Register(kGangsterPrefab, [](GameObject& root) {
        BuildAICharacter(root, AIRole::Gangster, NextSeed());
        ApplyAIWeaponData(root, GameWeaponData());
        AddDeathHandling(root, DeathReport::Gangster, kGangsterClearDistance);
    });
    // The pursuit cars' bodies are the vehicle package's models.
    if (!engine::Prefabs::Has(platform::vehicles::kPoliceCar)) platform::vehicles::RegisterVehicleModels();
    engine::Prefabs::Register(kPoliceCarPrefab, [](GameObject& root) { BuildPursuitCar(root, PursuitKind::Police); });
    engine::Prefabs::Register(kGangsterCarPrefab,
                              [](GameObject& root) { BuildPursuitCar(root, PursuitKind::Gangsters); });
}

}  // namespace game::scenes
