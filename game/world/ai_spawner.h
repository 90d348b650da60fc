#pragma once
// AISpawner: sends police officers on foot to the player it sits on. Each request starts its own
// routine that places one officer every 1.5 seconds of game time (the first 1.5 s after the
// request), at a random point within `spawnRadius` of the player snapped to the navmesh, under
// the "EnemyContainer" object (tagged "Police") the spawner keeps.
//
// Invariants:
// - `instance` is the first spawner woken while none is registered.
// - `currentEnemies` counts spawn attempts, whether or not an officer was placed. `maxEnemies`,
//   `minSpawnRadius`, `repeating` and `canHideCursor` are configuration that nothing enforces.
// - Disabling the spawner destroys every officer under its container and clears `policeSpawned`.
//   The container is made again when an officer needs one and the old one was removed (the
//   phone's wanted-level reset destroys everything tagged "Police", container included).
// - A nav point exactly at the world origin reads as "none found": the zero vector is the
//   search's answer for failure.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace game {

class AISpawner : public engine::Behaviour {
public:
    static constexpr float kSpawnInterval = 1.5f;
    static constexpr const char* kContainerName = "EnemyContainer";
    static constexpr const char* kContainerTag = "Police";

    static inline engine::Ref<AISpawner> instance;

    std::vector<std::string> aiTemplates;
    float spawnRadius = 5.0f;
    engine::Ref<engine::Transform> player;
    int maxEnemies = 5;
    int currentEnemies = 0;
    engine::Ref<engine::Transform> enemyContainer;
    bool repeating = false;
    float minSpawnRadius = 2.0f;
    bool canHideCursor = true;
    bool policeSpawned = false;

    void Awake() override;
    void Start() override;
    void OnDisable() override;

    void SPawnEnemySelf(int quantity);
    engine::Routine SpawnEnemies(int quantity);
    void SpawnAI();
    engine::Vector3 FindValidSpawnPoint(const engine::Vector3& playerPosition);
    std::string GetRandomAITemplate();
    void DestroyAllEnemies();

    static void Reflect(engine::TypeBuilder<AISpawner>& t);

private:
    void StartSpawnEnemies(int quantity);
    engine::Transform* Container();
};

}  // namespace game
