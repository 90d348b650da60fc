// Scene wiring and scenarios reach these components by name only: a name missing from the
// registry is a scene that silently does nothing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/reflection.h"
#include "game/world/ai_death.h"
#include "game/world/ai_manager.h"
#include "game/world/ai_spawner.h"
#include "game/world/damage_indicator.h"
#include "game/world/destroy_object.h"
#include "game/world/enable_distance_base_ai.h"
#include "game/world/player_fov.h"
#include "platform/vehicles/traffic_controller.h"

namespace game::testing {
namespace {

// Looks up a hand-kept list of field and operation names in the reflection data of eight component
// types. Each row pairs a type with its names, and one loop asks the type for every one of them.
// The strings repeat the registered spelling, odd capitals included, so renaming a listed member
// means changing its entry here too.
struct Names {
    const engine::TypeInfo* type;
    std::vector<std::string> fields;
    // The argument count is part of the lookup, so a changed signature can fail here even when the
    // name stays the same.
    std::vector<std::pair<std::string, std::size_t>> operations;  // name, argument count
};

TEST(Registration, EveryFieldAndOperationIsReachableByName) {
    // The rows hold pointers to the type descriptions and not copies. An empty list, as in the
    // operations of PlayerFOV, means that nothing of that kind is checked for the type.
    const std::vector<Names> types = {
        {&engine::TypeOf<AIManager>(),
         {"countAIDeath", "countPoliceDeath", "player", "carPoliceAI", "GangsterAi_Character", "policeCar",
          "gangsterCar", "countPoliceCars", "instance"},
         {{"CivillianAIKillCondition", 0},
          {"PoliceAIKillCondition", 0},
          {"SpawnSinglePoliceCar", 0},
          {"SpawnGangsterGroup", 0}}},
        {&engine::TypeOf<AIDeath>(),
         {"bodyMesh"},
         {{"OnAiDeath", 0}, {"OnPoliceDeath", 0}, {"OnGangsterDeath", 0}, {"DisableCurrentAIPlayer", 0}}},
        {&engine::TypeOf<AISpawner>(),
         {"instance", "aiTemplates", "spawnRadius", "player", "maxEnemies", "currentEnemies", "enemyContainer",
          "repeating", "minSpawnRadius", "canHideCursor", "policeSpawned"},
         {{"SPawnEnemySelf", 1},
          {"SpawnEnemies", 1},
          {"SpawnAI", 0},
          {"GetRandomAITemplate", 0},
          {"DestroyAllEnemies", 0}}},
        {&engine::TypeOf<DestroyObject>(),
         {"clearDistance", "myRoot", "myBody", "human", "vehicle"},
         {{"DestroyThis", 0}}},
        {&engine::TypeOf<EnableDistanceBaseAI>(), {"targetTag", "activationDistance", "taggedObjects"}, {}},
        {&engine::TypeOf<DamageIndicator>(),
         {"indicator", "player", "useDirection", "aiObjects", "indicatorDistance"},
         {{"GetClosestAI", 0}}},
        {&engine::TypeOf<PlayerFOV>(), {"targetTag", "detectionRadius", "aiGroupObjects"}, {}},
        {&engine::TypeOf<platform::vehicles::TrafficController>(),
         {"Instance", "player", "currentPedestrians", "currentVehicles", "pedestrianPrefab", "maxPedestrians"},
         {{"SpawnPedestrian", 0}}},
    };
    // The checks are expectations and not assertions, so the loop carries on after a missing name
    // and one run reports every gap, each as type.member.
    for (const Names& t : types) {
        for (const std::string& field : t.fields)
            EXPECT_NE(t.type->FindField(field), nullptr) << t.type->name() << "." << field;
        for (const auto& [op, args] : t.operations)
            EXPECT_NE(t.type->FindOperation(op, args), nullptr) << t.type->name() << "." << op;
    }
}

}  // namespace
}  // namespace game::testing
