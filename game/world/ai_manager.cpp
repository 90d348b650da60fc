/*
 * Decides how the scene answers deaths. Callers raise a public counter and then call the matching
 * condition, which acts only when that counter equals a threshold. Responses go out through two
 * small helpers that do nothing when the HUD or the spawner is missing, or through SpawnOnRoad,
 * which both car operations share. SpawnOnRoad needs a template, a player and a road point, in
 * that order, and gives up with a warning at the first one it lacks.
 */
#include "game/world/ai_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/prefab.h"
#include "engine/core/transform.h"
#include "engine/math/random.h"
#include "engine/nav/nav_mesh.h"
#include "game/flow/hud/ui_manager.h"
#include "game/world/ai_spawner.h"

namespace game {

namespace {

void LightStars(int stars) {
    if (UIManager* hud = UIManager::instance.Get()) hud->CivilianKilled_Star(stars);
}

void SendFootOfficers(int quantity) {
    if (AISpawner* spawner = AISpawner::instance.Get()) spawner->SPawnEnemySelf(quantity);
}

}  // namespace

void AIManager::Awake() { instance = this; }

// Looks the player up by tag only while the reference is empty, then keeps it. The result can
// still be null, which SpawnOnRoad checks.
engine::GameObject* AIManager::Player() {
    if (!player) player = engine::GameObject::FindWithTag("Player");
    return player.Get();
}

void AIManager::CivillianAIKillCondition() {
    // Equality rather than a minimum makes this a single step: the calls at counts 1, 3 and 4 do
    // nothing. Raising the counter by more than one between calls could jump over 2.
    if (countAIDeath != 2) return;
    engine::Debug::Log("Civillian AI Condition 1");
    SendFootOfficers(1);
    LightStars(1);
}

void AIManager::PoliceAIKillCondition() {
    if (countPoliceDeath == 1) {
        engine::Debug::Log("Police Condition 1");
        SendFootOfficers(2);
        LightStars(2);
    } else if (countPoliceDeath == 3) {
        // The star does not depend on the car: it is requested even if no road point was found. An
        // officer count of 2, or anything above 3, matches neither branch.
        engine::Debug::Log("police Condition 2");
        SpawnSinglePoliceCar();
        LightStars(3);
    }
}

engine::GameObject* AIManager::SpawnOnRoad(const std::string& templateName, const std::vector<std::string>& crew,
                                           const char* crewField) {
    if (templateName.empty()) {
        engine::Debug::LogWarning("AIManager: no car template set; nothing spawned");
        return nullptr;
    }
    engine::GameObject* anchor = Player();
    if (!anchor) {
        engine::Debug::LogWarning("AIManager: no player to spawn a car near; nothing spawned");
        return nullptr;
    }
    const engine::Transform& at = anchor->transform();
    // The random point lies up to 200 m from the player, and the search below may move it up to
    // 200 m more, so a car can end up as far as 400 m away.
    const engine::Vector3 wanted = at.position() + engine::Random::Default().insideUnitSphere() * kRoadSearchRadius;
    const int road = engine::NavMesh::GetAreaFromName("Road");
    engine::NavMeshHit hit;
    // The area index becomes a one-bit mask, for example index 3 gives 8, so only road surfaces
    // match. The negative test has to come first, because shifting by a negative amount is
    // undefined.
    if (road < 0 || !engine::NavMesh::SamplePosition(wanted, hit, kRoadSearchRadius, 1 << road)) {
        engine::Debug::LogWarning("Unable to find a valid spawn location on the NavMesh.");
        return nullptr;
    }
    // The car takes over the player's rotation, not the direction of the road.
    engine::GameObject* car = engine::Instantiate(templateName, hit.position, at.rotation());
    if (!car) return nullptr;
    // The crew is read from here when the car deploys it; an empty list is worth a word now.
    if (crew.empty())
        engine::Debug::LogWarning(std::string("AIManager: ") + crewField + " is empty; the car comes without a crew");
    return car;
}

void AIManager::SpawnSinglePoliceCar() {
    // Leaving here on null keeps countPoliceCars to cars that were really placed.
    if (!SpawnOnRoad(policeCar, carPoliceAI, "carPoliceAI")) return;
    ++countPoliceCars;
    engine::Debug::Log("Count Police Car " + std::to_string(countPoliceCars));
}

void AIManager::SpawnGangsterGroup() {
    if (!SpawnOnRoad(gangsterCar, GangsterAi_Character, "GangsterAi_Character")) return;
    engine::Debug::Log("Gangster Group Spawn ");
}

void AIManager::Reflect(engine::TypeBuilder<AIManager>& t) {
    t.Base<engine::Behaviour>()
        .Field("countAIDeath", &AIManager::countAIDeath)
        .Field("countPoliceDeath", &AIManager::countPoliceDeath)
        .Field("player", &AIManager::player)
        .Field("carPoliceAI", &AIManager::carPoliceAI)
        .Field("GangsterAi_Character", &AIManager::GangsterAi_Character)
        .Field("policeCar", &AIManager::policeCar)
        .Field("gangsterCar", &AIManager::gangsterCar)
        .Field("countPoliceCars", &AIManager::countPoliceCars)
        .Static("instance", [] { return instance.Get(); })
        .Operation("CivillianAIKillCondition", &AIManager::CivillianAIKillCondition)
        .Operation("PoliceAIKillCondition", &AIManager::PoliceAIKillCondition)
        .Operation("SpawnSinglePoliceCar", &AIManager::SpawnSinglePoliceCar)
        .Operation("SpawnGangsterGroup", &AIManager::SpawnGangsterGroup);
}

}  // namespace game
