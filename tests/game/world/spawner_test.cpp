// The foot-police spawner: its 1.5 s rhythm with requests side by side, where officers are put,
// attempts that find no navmesh or no template, and clearing the officers away.

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "game/world/ai_spawner.h"
#include "tests/game/world/world_fixture.h"

namespace game::testing {
namespace {

using engine::GameObject;

// Exercises the spawner in simulated time on a small navmesh. The fixture places a player carrying
// the spawner and runs one frame, after which the tests make requests with SPawnEnemySelf, move
// time with Advance and count the children of the enemy container. Two numbers must be kept apart:
// Officers() counts those actually placed, while currentEnemies also counts attempts that placed
// nobody.
class Spawner : public WorldTest {
protected:
    Spawner() {
        // The navmesh is built first, so it is already there when the spawner gets its first
        // update.
        BuildWorld();
        runtime->BeginBatch();
        player = GameObject::Create("Player");
        player->transform().set_position({4, 0, -3});
        spawner = player->AddComponent<AISpawner>();
        spawner->aiTemplates = {"Officer"};
        runtime->EndBatch();
        // This frame is the spawner's first update, which creates the container that the tests
        // look into.
        runtime->Tick();
    }

    // The container is missing once it has been destroyed, and that counts as no officers.
    int Officers() const { return spawner->enemyContainer ? spawner->enemyContainer->childCount() : 0; }

    GameObject* player = nullptr;
    AISpawner* spawner = nullptr;
};

TEST_F(Spawner, TheFirstUpdateMakesThePoliceTaggedContainer) {
    ASSERT_TRUE(spawner->enemyContainer);
    EXPECT_EQ(spawner->enemyContainer->gameObject().name(), "EnemyContainer");
    EXPECT_EQ(spawner->enemyContainer->gameObject().tag(), "Police");
    EXPECT_EQ(AISpawner::instance.Get(), spawner);
    // A later spawner does not take over.
    auto* other = GameObject::Create("Other")->AddComponent<AISpawner>();
    EXPECT_NE(AISpawner::instance.Get(), other);
}

TEST_F(Spawner, RequestsSideBySideEachKeepTheirOwnRhythm) {
    spawner->SPawnEnemySelf(2);
    EXPECT_TRUE(spawner->policeSpawned);
    EXPECT_EQ(spawner->player.Get(), &player->transform());
    Advance(0.75);
    spawner->SPawnEnemySelf(1);
    // First request at 1.5 and 3.0 s, the second at 0.75 + 1.5 = 2.25 s.
    const std::vector<std::pair<double, int>> timeline = {{0.6, 0}, {0.2, 1}, {0.6, 1}, {0.15, 2}, {0.55, 2}, {0.2, 3}};
    // Counted from the first request, the steps end at 1.35, 1.55, 2.15, 2.30, 2.85 and 3.05 s:
    // one just before and one just after each due time of 1.5, 2.25 and 3.0 s.
    for (auto [step, officers] : timeline) {
        Advance(step);
        EXPECT_EQ(Officers(), officers) << "at " << engine::Time::time;
    }
    // Long enough for two more intervals, which shows that a request stops once its number is used
    // up.
    Advance(3.0);
    EXPECT_EQ(Officers(), 3);
    EXPECT_EQ(spawner->currentEnemies, 3);
    // One line for each of the two requests, but one separator for each of the 2 + 1 = 3 attempts.
    // The Count lines number the officers across both requests.
    EXPECT_EQ(CountLogged("Spawn Police"), 2);
    EXPECT_EQ(CountLogged(std::string(40, '=')), 3);
    for (const char* count : {"Count0", "Count1", "Count2"}) EXPECT_TRUE(Logged(count)) << count;

    for (engine::Transform* officer : spawner->enemyContainer->children()) {
        const engine::Vector3 at = officer->position();
        // A random offset within the radius, then the nearest mesh point within the radius again.
        EXPECT_LE(engine::Vector3::Distance(at, player->transform().position()), 2 * spawner->spawnRadius);
        // The road lies half a metre lower, so this tolerance also shows that the officers stand
        // on the square and not on the road.
        EXPECT_NEAR(at.y, 0.0f, 0.3f);
        EXPECT_EQ(officer->rotation(), engine::Quaternion::identity());
        EXPECT_EQ(officer->gameObject().prefab(), "Officer");
    }
}

TEST_F(Spawner, AttemptsThatPlaceNobodyStillCount) {
    // Far beyond the 300 m road plane, so the search finds no navmesh point near the player.
    player->transform().set_position({1000, 0, 1000});
    spawner->SPawnEnemySelf(1);
    Advance(1.6);
    EXPECT_EQ(Officers(), 0);
    EXPECT_EQ(spawner->currentEnemies, 1);
    EXPECT_FALSE(Logged("Count0"));

    player->transform().set_position({0, 0, 0});
    spawner->aiTemplates.clear();
    spawner->SPawnEnemySelf(2);
    Advance(3.1);
    EXPECT_EQ(Officers(), 0);
    // One attempt off the mesh plus two without a template.
    EXPECT_EQ(spawner->currentEnemies, 3);
    EXPECT_EQ(CountLogged("aiTemplates is empty"), 2);
    EXPECT_EQ(spawner->GetRandomAITemplate(), "");
}

TEST_F(Spawner, TemplatesArePickedFromTheWholeArray) {
    engine::Prefabs::Register("Sergeant", [](GameObject& root) { root.set_tag("Police"); });
    spawner->aiTemplates = {"Officer", "Sergeant"};
    int officers = 0;
    // Each match adds one. With two equally likely templates about 100 of 200 are expected, with a
    // standard deviation near 7, so the bounds of 60 and 140 leave wide room.
    for (int i = 0; i < 200; ++i) officers += spawner->GetRandomAITemplate() == "Officer";
    EXPECT_GT(officers, 60);
    EXPECT_LT(officers, 140);
}

TEST_F(Spawner, DisablingClearsTheOfficersAndANewContainerComesWhenTheOldIsGone) {
    spawner->SPawnEnemySelf(2);
    Advance(3.1);
    ASSERT_EQ(Officers(), 2);
    spawner->set_enabled(false);
    // The log lines appear as soon as the spawner is disabled, while the objects are checked for
    // after the next frame, when destruction has been carried out.
    EXPECT_EQ(CountLogged("Officer(Clone)Destroyed"), 2);
    EXPECT_FALSE(spawner->policeSpawned);
    runtime->Tick();
    EXPECT_EQ(Officers(), 0);

    // The phone's reset destroys everything tagged "Police", the container with it.
    spawner->set_enabled(true);
    for (GameObject* police : GameObject::FindGameObjectsWithTag("Police")) engine::Destroy(police);
    runtime->Tick();
    EXPECT_FALSE(spawner->enemyContainer);
    // With the old container gone, this request has to make a new one, again tagged "Police" so
    // that the next reset finds it as well.
    spawner->SPawnEnemySelf(1);
    Advance(1.6);
    ASSERT_TRUE(spawner->enemyContainer);
    EXPECT_EQ(Officers(), 1);
    EXPECT_EQ(spawner->enemyContainer->gameObject().tag(), "Police");
}

}  // namespace
}  // namespace game::testing
