/*
 * Places officers near the spawner's own object, spread over time by a coroutine. A request starts
 * SpawnEnemies, which waits and calls SpawnAI once per officer; SpawnAI finds a point, picks a
 * template and instantiates it under the object that Container supplies. Requests do not wait for
 * one another, so overlapping ones interleave while sharing the container and the running count.
 * Disabling the component empties the container.
 */
#include "game/world/ai_spawner.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/runtime.h"
#include "engine/math/random.h"
#include "engine/nav/nav_mesh.h"

namespace game {

void AISpawner::Awake() {
    if (!instance) instance = this;
    // The finite test is needed beside the comparison, since NaN fails "<= 0" and infinity passes
    // as positive; either would spoil the random point and the search.
    if (!std::isfinite(spawnRadius) || spawnRadius <= 0) {
        engine::Debug::LogError("AISpawner: spawnRadius must be above 0 metres; using 5");
        spawnRadius = 5.0f;
    }
}

void AISpawner::Start() { Container(); }

engine::Transform* AISpawner::Container() {
    // A container already marked for destruction still reads as present, and officers placed under
    // it would go with it, so it counts as missing and a new one is made.
    if (enemyContainer && !enemyContainer->gameObject().destroyPending()) return enemyContainer.Get();
    engine::GameObject* container = engine::GameObject::Create(kContainerName);
    container->set_tag(kContainerTag);
    enemyContainer = &container->transform();
    return enemyContainer.Get();
}

void AISpawner::OnDisable() { DestroyAllEnemies(); }

void AISpawner::SPawnEnemySelf(int quantity) {
    // Overrides any player set in the scene, so officers requested this way gather round this
    // object.
    player = &transform();
    engine::Debug::Log("Spawn Police");
    StartSpawnEnemies(quantity);
    policeSpawned = true;
}

void AISpawner::StartSpawnEnemies(int quantity) { StartCoroutine(SpawnEnemies(quantity)); }

// A quantity of 2 gives officers 1.5 and 3 seconds after the start; zero or a negative quantity
// ends the routine without placing any.
engine::Routine AISpawner::SpawnEnemies(int quantity) {
    for (int i = 0; i < quantity; ++i) {
        co_await engine::WaitForSeconds{kSpawnInterval};
        SpawnAI();
    }
}

engine::Vector3 AISpawner::FindValidSpawnPoint(const engine::Vector3& playerPosition) {
    // The point is drawn within spawnRadius, and the search may shift it by up to spawnRadius
    // again: with 5 m, an officer can appear up to 10 m away.
    const engine::Vector3 wanted = playerPosition + engine::Random::Default().insideUnitSphere() * spawnRadius;
    engine::NavMeshHit hit;
    if (engine::NavMesh::SamplePosition(wanted, hit, spawnRadius, engine::NavMesh::AllAreas)) return hit.position;
    return engine::Vector3::zero();
}

std::string AISpawner::GetRandomAITemplate() {
    if (aiTemplates.empty()) {
        engine::Debug::LogWarning("AISpawner: aiTemplates is empty; no officer to spawn");
        return {};
    }
    // The index is used unchecked, so the upper bound must be exclusive: three templates allow
    // picks 0, 1 and 2.
    const int pick = engine::Random::Default().Range(0, static_cast<int>(aiTemplates.size()));
    return aiTemplates[static_cast<std::size_t>(pick)];
}

void AISpawner::SpawnAI() {
    engine::Debug::Log(std::string(40, '='));
    if (!player) player = &transform();
    const engine::Vector3 candidate = FindValidSpawnPoint(player->position());
    // The squared limit 1e-10 corresponds to 0.00001 m from the origin, which recognises the zero
    // vector without an exact float comparison.
    if ((candidate - engine::Vector3::zero()).sqrMagnitude() >= 1e-10f) {
        const std::string officer = GetRandomAITemplate();
        if (!officer.empty() && engine::Instantiate(officer, candidate, engine::Quaternion::identity(), Container()))
            engine::Debug::Log("Count" + std::to_string(currentEnemies));
    }
    // Sits outside the condition, so a failed attempt counts too. The log above runs before it,
    // which is why the first officer of a fresh spawner is logged as "Count0".
    ++currentEnemies;
}

void AISpawner::DestroyAllEnemies() {
    // Reads the reference directly instead of calling Container, which would create an object just
    // to empty it. The container itself stays, and currentEnemies is not lowered.
    if (engine::Transform* container = enemyContainer.Get()) {
        for (engine::Transform* child : container->children()) {
            engine::Debug::Log(child->gameObject().name() + "Destroyed");
            engine::Destroy(&child->gameObject());
        }
    }
    policeSpawned = false;
}

void AISpawner::Reflect(engine::TypeBuilder<AISpawner>& t) {
    t.Base<engine::Behaviour>()
        .Static("instance", [] { return instance.Get(); })
        .Field("aiTemplates", &AISpawner::aiTemplates)
        .Field("spawnRadius", &AISpawner::spawnRadius)
        .Field("player", &AISpawner::player)
        .Field("maxEnemies", &AISpawner::maxEnemies)
        .Field("currentEnemies", &AISpawner::currentEnemies)
        .Field("enemyContainer", &AISpawner::enemyContainer)
        .Field("repeating", &AISpawner::repeating)
        .Field("minSpawnRadius", &AISpawner::minSpawnRadius)
        .Field("canHideCursor", &AISpawner::canHideCursor)
        .Field("policeSpawned", &AISpawner::policeSpawned)
        .Operation("SPawnEnemySelf", &AISpawner::SPawnEnemySelf)
        // By name the routine is started, as a scene wiring or scenario would mean it.
        .Operation("SpawnEnemies", &AISpawner::StartSpawnEnemies)
        .Operation("SpawnAI", &AISpawner::SpawnAI)
        .Operation("FindValidSpawnPoint", &AISpawner::FindValidSpawnPoint)
        .Operation("GetRandomAITemplate", &AISpawner::GetRandomAITemplate)
        .Operation("DestroyAllEnemies", &AISpawner::DestroyAllEnemies);
}

}  // namespace game
