#pragma once
// AIManager: the gameplay scene's wanted level. Every death of a civilian, officer or gangster is
// reported here (by AIDeath); on fixed counts it sends officers on foot through the registered
// AISpawner, puts a police car on a road near the player, lights wanted stars on the HUD, and
// answers every dead gangster with a gangster car.
//
//   civilians killed 2        -> 1 officer on foot, 1 star
//   officers killed 1         -> 2 officers on foot, 2 stars
//   officers killed 3         -> 1 police car within 200 m, 3 stars
//   any gangster killed       -> 1 gangster car within 200 m
//
// Invariants:
// - Death counts only rise during a scene, so each step fires once; a step that finds nothing to
//   act with (no spawner, no HUD, no road) is lost, never retried. `countPoliceCars` counts cars
//   actually placed; the phone's wanted-level reset sets it back to 0.
// - `instance` is the manager created last. Templates are prefab names; an empty name or array
//   is skipped with a warning, never indexed.

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "engine/math/vector3.h"

namespace game {

class AIManager : public engine::Behaviour {
public:
    // How far from the player cars are looked for, and how far the navmesh is searched.
    static constexpr float kRoadSearchRadius = 200.0f;

    int countAIDeath = 0;
    int countPoliceDeath = 0;
    // The player character; the object tagged "Player" when the scene leaves it empty.
    engine::Ref<engine::GameObject> player;
    std::vector<std::string> carPoliceAI;
    std::vector<std::string> GangsterAi_Character;
    std::string policeCar;
    std::string gangsterCar;
    int countPoliceCars = 0;

    static inline engine::Ref<AIManager> instance;

    void Awake() override;

    void CivillianAIKillCondition();
    void PoliceAIKillCondition();
    void SpawnSinglePoliceCar();
    void SpawnGangsterGroup();

    static void Reflect(engine::TypeBuilder<AIManager>& t);

private:
    engine::GameObject* Player();
    // Places TEMPLATE on a "Road" near the player (warning when its CREW list is empty: the car
    // reads it when it deploys); null when nothing was placed.
    engine::GameObject* SpawnOnRoad(const std::string& templateName, const std::vector<std::string>& crew,
                                    const char* crewField);
};

}  // namespace game
