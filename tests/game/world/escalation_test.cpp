// The wanted level: which deaths bring officers on foot, a police car, gangster cars and stars,
// a death reported twice, what happens to bodies, and the steps that find nothing to act with.

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/nav/nav_mesh_agent.h"
#include <cmath>
#include "game/flow/hud/ui_manager.h"
#include "game/world/ai_death.h"
#include "game/world/ai_manager.h"
#include "game/world/ai_spawner.h"
#include "game/world/destroy_object.h"
#include "game/world/gangstergroup.h"
#include "game/world/move_toward_ai.h"
#include "tests/game/world/world_fixture.h"

namespace game::testing {
namespace {

using engine::GameObject;

// Plays out deaths in a small world and checks how the wanted level answers. Kill makes a fresh
// character and reports its death by role; the report reaches the AIManager, which raises its
// counts and acts through the player's AISpawner, the car templates and the UIManager's stars.
// Many tests then advance the clock, since officers and bodies change with a delay, and compare
// counts, built cars and captured log lines. The second fixture starts without these components,
// so its tests can leave out the road, the spawner, the HUD or the manager.
enum class Role { Civilian, Police, Gangster };

// Wires a manager, a spawner on the player and a HUD whose stars and light start hidden, so that
// the lit count begins at zero. A test that needs other templates changes them here before its
// first death.
class Escalation : public WorldTest {
protected:
    Escalation() {
        BuildWorld();
        // The fields are set inside one batch and a tick follows it, so a test body begins with
        // the components wired and updated once.
        runtime->BeginBatch();
        player = GameObject::Create("Player");
        player->set_tag("Player");
        spawner = player->AddComponent<AISpawner>();
        spawner->aiTemplates = {"Officer"};

        GameObject* managerObject = GameObject::Create("AIManager");
        manager = managerObject->AddComponent<AIManager>();
        manager->player = player;
        manager->policeCar = "PoliceCar";
        manager->gangsterCar = "GangsterCar";
        manager->carPoliceAI = {"Officer", "Officer"};
        manager->GangsterAi_Character = {"Thug"};

        GameObject* hudObject = GameObject::Create("Hud");
        hud = hudObject->AddComponent<UIManager>();
        for (int i = 0; i < 4; ++i) hud->stars.emplace_back(Hidden("Star" + std::to_string(i), *hudObject));
        hud->policelight = Hidden("PoliceLight", *hudObject);
        runtime->EndBatch();
        runtime->Tick();
    }

    static GameObject* Hidden(const std::string& name, GameObject& parent) {
        GameObject* go = GameObject::Create(name, &parent.transform());
        go->SetActive(false);
        return go;
    }

    // A character as the scene wires one: death report, despawner, and a body mesh child.
    AIDeath* Character(const std::string& name) {
        runtime->BeginBatch();
        GameObject* root = GameObject::Create(name);
        root->transform().set_position({3, 0, 3});
        auto* death = root->AddComponent<AIDeath>();
        // The mesh is a child and not the root, so it can be hidden while the character itself
        // stays in the scene.
        death->bodyMesh = GameObject::Create("BodyMesh", &root->transform());
        auto* despawner = root->AddComponent<DestroyObject>();
        despawner->myRoot = root;
        despawner->human = true;
        runtime->EndBatch();
        return death;
    }

    // Uses a new character for each death, because a second report from the same one is ignored
    // and would not move the counts.
    void Kill(Role role) {
        AIDeath* victim = Character("Victim" + std::to_string(++victims_));
        switch (role) {
            case Role::Civilian: victim->OnAiDeath(); break;
            case Role::Police: victim->OnPoliceDeath(); break;
            case Role::Gangster: victim->OnGangsterDeath(); break;
        }
    }

    // The container may not exist until officers are called, so a null one counts as none. Crews
    // of pursuit cars have their own container and are not included.
    int Officers() const { return spawner->enemyContainer ? spawner->enemyContainer->childCount() : 0; }
    int StarsLit() const {
        int lit = 0;
        for (const auto& star : hud->stars) lit += star->activeSelf();
        return lit;
    }

    // A car is on the road when x or z lies beyond the ground's half size and its height is within
    // 0.3 of -0.5. A car at y = 0 is 0.5 off and fails, even outside the ground square.
    static bool OnRoad(const GameObject& car) {
        const engine::Vector3 p = car.transform().position();
        return (std::abs(p.x) > kGroundHalf || std::abs(p.z) > kGroundHalf) && std::abs(p.y + 0.5f) < 0.3f;
    }

    GameObject* player = nullptr;
    AISpawner* spawner = nullptr;
    AIManager* manager = nullptr;
    UIManager* hud = nullptr;

private:
    int victims_ = 0;
};

// The state expected after a given death, as running totals and not as what that death added: {2,
// 3, 1} followed by {2, 3, 1} means the later death brought nothing.
struct Step {
    int officers;
    int stars;
    int policeCars;
};

TEST_F(Escalation, CivilianDeathsBringOneOfficerAndOneStarOnTheSecondOnly) {
    const std::vector<Step> afterDeath = {{0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {1, 1, 0}};
    for (std::size_t i = 0; i < afterDeath.size(); ++i) {
        Kill(Role::Civilian);
        // The clock runs on before the checks so that delayed spawns are counted; it also outlasts
        // the two seconds a civilian's body stays.
        Advance(3.2);
        SCOPED_TRACE("civilian death " + std::to_string(i + 1));
        EXPECT_EQ(manager->countAIDeath, static_cast<int>(i + 1));
        EXPECT_EQ(Officers(), afterDeath[i].officers);
        EXPECT_EQ(StarsLit(), afterDeath[i].stars);
        EXPECT_EQ(hud->policelight->activeSelf(), afterDeath[i].stars > 0);
    }
    // Once in four deaths: the step fires when the count is exactly 2, so counts 3 and 4 do not
    // repeat it.
    EXPECT_EQ(CountLogged("Civillian AI Condition 1"), 1);
    EXPECT_EQ(manager->countPoliceDeath, 0);
}

TEST_F(Escalation, PoliceDeathsBringTwoOfficersThenACarOnTheRoad) {
    // Turned away from the default facing, so that a car left at the identity rotation would be 90
    // degrees off and fail the check below.
    player->transform().set_rotation(engine::Quaternion::Euler(0, 90, 0));
    // The first death brings two officers and two stars, the third a car and the third star. The
    // second, fourth and fifth change nothing.
    const std::vector<Step> afterDeath = {{2, 2, 0}, {2, 2, 0}, {2, 3, 1}, {2, 3, 1}, {2, 3, 1}};
    for (std::size_t i = 0; i < afterDeath.size(); ++i) {
        Kill(Role::Police);
        if (i == 2) {
            // Where it is placed, before it drives off after her: on a road, facing her way.
            ASSERT_EQ(Built("PoliceCar").size(), 1u);
            GameObject* car = Built("PoliceCar")[0];
            EXPECT_TRUE(OnRoad(*car)) << car->transform().position().x << ", " << car->transform().position().z;
            EXPECT_NEAR(engine::Quaternion::Angle(car->transform().rotation(), player->transform().rotation()), 0.0f,
                        0.01f);
            EXPECT_NE(car->GetComponent<MoveTowardAi>(), nullptr);
        }
        Advance(3.2);
        SCOPED_TRACE("police death " + std::to_string(i + 1));
        EXPECT_EQ(Officers(), afterDeath[i].officers);
        EXPECT_EQ(StarsLit(), afterDeath[i].stars);
        EXPECT_EQ(manager->countPoliceCars, afterDeath[i].policeCars);
        EXPECT_EQ(static_cast<int>(Built("PoliceCar").size()), afterDeath[i].policeCars);
    }
    // Five deaths, yet each message appears once, so a step belongs to one exact count and not to
    // all counts from there on.
    EXPECT_EQ(CountLogged("Police Condition 1"), 1);
    EXPECT_EQ(CountLogged("police Condition 2"), 1);
    EXPECT_EQ(CountLogged("Count Police Car 1"), 1);
}

TEST_F(Escalation, EveryGangsterDeathBringsAGangsterCar) {
    for (int i = 1; i <= 4; ++i) {
        Kill(Role::Gangster);
        // No time is advanced before this check: the car has to exist by the time the death report
        // returns.
        EXPECT_EQ(static_cast<int>(Built("GangsterCar").size()), i);
    }
    EXPECT_EQ(CountLogged("Gangster Group Spawn "), 4);
    for (GameObject* car : Built("GangsterCar")) {
        EXPECT_TRUE(OnRoad(*car));
        EXPECT_NE(car->GetComponent<Gangstergroup>(), nullptr);
    }
    // Gangster deaths leave the police side alone, however many there are.
    EXPECT_EQ(StarsLit(), 0);
    EXPECT_EQ(manager->countPoliceCars, 0);
}

// The first report settles the kind of death. Later ones from the same character are dropped even
// when they name another role, so the police count stays at 0 and no gangster car comes.
TEST_F(Escalation, ADeathReportedTwiceCountsOnce) {
    AIDeath* first = Character("First");
    first->OnAiDeath();
    first->OnAiDeath();
    first->OnPoliceDeath();
    first->OnGangsterDeath();
    EXPECT_EQ(manager->countAIDeath, 1);
    EXPECT_EQ(manager->countPoliceDeath, 0);
    EXPECT_TRUE(Built("GangsterCar").empty());

    // Two reports of the second death would have been the third: no escalation is skipped past.
    AIDeath* second = Character("Second");
    second->OnAiDeath();
    second->OnAiDeath();
    EXPECT_EQ(manager->countAIDeath, 2);
    EXPECT_EQ(CountLogged("Spawn Police"), 1);

    AIDeath* gangster = Character("Gangster");
    gangster->OnGangsterDeath();
    gangster->OnGangsterDeath();
    EXPECT_EQ(Built("GangsterCar").size(), 1u);
}

TEST_F(Escalation, CiviliansAndGangstersGoAfterTwoSecondsOfficersStayWithTheirBodyHidden) {
    AIDeath* civilian = Character("Civilian");
    AIDeath* gangster = Character("Gangster");
    AIDeath* officer = Character("Officer");
    // These references turn false once their object is destroyed, which a raw pointer could not
    // show.
    engine::Ref<GameObject> civilianRoot = &civilian->gameObject();
    engine::Ref<GameObject> gangsterRoot = &gangster->gameObject();
    engine::Ref<GameObject> officerRoot = &officer->gameObject();
    engine::Ref<GameObject> officerBody = officer->bodyMesh;
    civilian->OnAiDeath();
    gangster->OnGangsterDeath();
    officer->OnPoliceDeath();

    // The running time is 1.9, 2.1, 4.9, 5.1 and then 8.1 seconds, which brackets the removal at
    // two seconds and the hiding of the officer's body at five.
    Advance(1.9);
    EXPECT_TRUE(civilianRoot && gangsterRoot);
    Advance(0.2);
    EXPECT_FALSE(civilianRoot);
    EXPECT_FALSE(gangsterRoot);
    Advance(2.8);
    EXPECT_TRUE(officerBody->activeSelf());
    Advance(0.2);
    EXPECT_FALSE(officerBody->activeSelf());
    Advance(3.0);
    // Three seconds after the body was hidden the officer's root is still there, so hiding is not
    // a delayed removal.
    EXPECT_TRUE(officerRoot);
}

// The walker has not died. An agent disabled by hand is enabled again within one tick, so code
// that wants a living character to stand still cannot rely on switching its agent off.
TEST_F(Escalation, TheNavigationAgentIsSwitchedBackOnEveryFrame) {
    AIDeath* walker = Character("Walker");
    auto* agent = walker->gameObject().AddComponent<engine::NavMeshAgent>();
    agent->set_enabled(false);
    runtime->Tick();
    EXPECT_TRUE(agent->enabled());
}

TEST_F(Escalation, EmptyTemplatesAreSkippedWithAWarning) {
    manager->policeCar.clear();
    manager->GangsterAi_Character.clear();
    spawner->aiTemplates.clear();
    // Three police deaths reach both police steps, the officers at the first and the car at the
    // third, and the gangster death adds the crewless car.
    for (int i = 0; i < 3; ++i) Kill(Role::Police);
    Kill(Role::Gangster);
    Advance(3.2);
    EXPECT_EQ(manager->countPoliceCars, 0);
    EXPECT_TRUE(Built("PoliceCar").empty());
    EXPECT_EQ(Officers(), 0);
    // The spawner's count still goes up by the two officers asked for, although no template was
    // there to make them.
    EXPECT_EQ(spawner->currentEnemies, 2);
    EXPECT_TRUE(Logged("aiTemplates is empty"));
    EXPECT_TRUE(Logged("no car template set"));
    // A car without its crew still comes: the crew is the pursuit's business.
    ASSERT_EQ(Built("GangsterCar").size(), 1u);
    EXPECT_TRUE(Logged("GangsterAi_Character is empty"));
    // Stars follow the deaths and not what was spawned, so empty templates do not hold them back.
    EXPECT_EQ(StarsLit(), 3);
}

// Takes the plain world fixture, so a test registers just the objects it creates itself.
class EscalationWithoutRoads : public WorldTest {};

TEST_F(EscalationWithoutRoads, NoRoadLosesTheCarStepForGood) {
    BuildWorld(/*withRoad=*/false);
    runtime->BeginBatch();
    GameObject* player = GameObject::Create("Player");
    player->set_tag("Player");
    auto* manager = GameObject::Create("AIManager")->AddComponent<AIManager>();
    manager->policeCar = "PoliceCar";
    manager->gangsterCar = "GangsterCar";
    runtime->EndBatch();

    for (int deaths = 1; deaths <= 4; ++deaths) {
        // Sets the count directly and runs the step for it, which walks through counts 1 to 4
        // without needing characters to kill.
        manager->countPoliceDeath = deaths;
        manager->PoliceAIKillCondition();
    }
    manager->SpawnGangsterGroup();
    // One message comes from the police step at count 3 and one from the gangster call. Had count
    // 4 tried again there would be three, so a car step that fails is not repeated.
    EXPECT_EQ(CountLogged("Unable to find a valid spawn location on the NavMesh."), 2);
    EXPECT_EQ(manager->countPoliceCars, 0);
    EXPECT_TRUE(Built("PoliceCar").empty());
    EXPECT_TRUE(Built("GangsterCar").empty());
    EXPECT_FALSE(Logged("Gangster Group Spawn"));
}

// With no manager registered, a death report must still start the despawner, and the body is gone
// by 2.1 seconds.
TEST_F(EscalationWithoutRoads, WithNothingRegisteredDeathsOnlyTakeTheirBodies) {
    BuildWorld();
    AIDeath* death = nullptr;
    runtime->BeginBatch();
    GameObject* root = GameObject::Create("Civilian");
    death = root->AddComponent<AIDeath>();
    root->AddComponent<DestroyObject>()->myRoot = root;
    runtime->EndBatch();
    engine::Ref<GameObject> body = root;
    death->OnAiDeath();
    Advance(2.1);
    EXPECT_FALSE(body);

    // A manager alone: the step is taken but finds no spawner and no HUD to act with.
    auto* manager = GameObject::Create("AIManager")->AddComponent<AIManager>();
    // Counts 2 and 1 are the ones at which the civilian and police steps act, so both calls get as
    // far as looking for a spawner and a HUD.
    manager->countAIDeath = 2;
    manager->CivillianAIKillCondition();
    manager->countPoliceDeath = 1;
    manager->PoliceAIKillCondition();
    EXPECT_TRUE(Logged("Civillian AI Condition 1"));
    EXPECT_FALSE(Logged("Spawn Police"));
    // Warnings are acceptable here, errors are not.
    for (const engine::LogLine& line : engine::Logger::Captured())
        EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

// Registration happens as the component is added, with no tick in between, and a later manager
// replaces the earlier one without any complaint.
TEST_F(EscalationWithoutRoads, TheLastManagerCreatedIsTheRegisteredOne) {
    auto* first = GameObject::Create("First")->AddComponent<AIManager>();
    EXPECT_EQ(AIManager::instance.Get(), first);
    auto* second = GameObject::Create("Second")->AddComponent<AIManager>();
    EXPECT_EQ(AIManager::instance.Get(), second);
}

}  // namespace
}  // namespace game::testing
