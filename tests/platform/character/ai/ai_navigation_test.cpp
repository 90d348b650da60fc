// Wandering: goals are reachable points of the allowed areas, a goal without a path is dropped for
// another at once, and a character held in place gives its goal up instead of turning on the spot.
#include <cmath>
#include <set>

#include "ai_fixture.h"

namespace platform::character::testing {
namespace {

using engine::Vector3;

class WanderTest : public AIScene {
protected:
    WanderTest() {
        // An island nobody can walk to, and a "Road" strip civilians must keep off.
        NavSource("Island", engine::Mesh::Plane(8, 8), {32, 0, 0}, "Walkable");
        Box("IslandGround", {32, -0.5f, 0}, {8, 1, 8});
        road = engine::NavMesh::RegisterArea("Road", 1.5f);
        NavSource("Road", engine::Mesh::Plane(40, 4), {0, 0.02f, -12}, "Road");
    }
    int road = -1;
};

TEST_F(WanderTest, PicksOnlyReachableGoalsOfItsAreasAndKeepsWalking) {
    Bake();
    auto* ai = MakeAI<Walker>({0, 0, 0}, true, [](Walker& w) {
        w.wanderRadius = 30;  // the island and the road are well within reach of a random pick
        w.minWanderWait = w.maxWanderWait = 0.2f;
        w.detectionTags.clear();
        w.areaMask = 1 << engine::NavMesh::kWalkable;
        w.randomSeed = 7;
    });
    std::set<int> seen;
    int lastGoal = 0;
    float travelled = 0;
    Vector3 last = ai->transform().position();
    for (int i = 0; i < 50 * 40; ++i) {
        runtime->Tick();
        const Vector3 p = ai->transform().position();
        travelled += Vector3::Distance(p, last);
        last = p;
        EXPECT_GT(p.z, -9.9f) << "walked onto the road";
        if (ai->goalsChosen != lastGoal) {
            lastGoal = ai->goalsChosen;
            EXPECT_LT(ai->destination.x, 20.5f) << "picked the island";
            EXPECT_GE(ai->destination.z, -10.05f) << "picked the road";
            engine::NavMeshPath path;
            engine::NavMesh::CalculatePath(p, ai->destination, ai->areaMask, path);
            EXPECT_EQ(path.status, engine::NavMeshPathStatus::PathComplete);
        }
    }
    EXPECT_GE(ai->goalsChosen, 4);
    EXPECT_GT(travelled, 15.0f);
}

TEST_F(WanderTest, AGoalWithoutAPathIsRefusedAndAnotherTaken) {
    Bake();
    auto* ai = MakeAI<Walker>({0, 0, 0}, true, [](Walker& w) { w.detectionTags.clear(); });
    Steps(2);
    const int failed = ai->failedPaths;
    EXPECT_FALSE(ai->MoveTo({32, 0, 0}, 0.5f));
    EXPECT_EQ(ai->failedPaths, failed + 1);
    Steps(30);
    EXPECT_TRUE(ai->hasDestination);
    EXPECT_LT(ai->destination.x, 20.5f);
}

TEST_F(WanderTest, AWalkerHeldInPlaceGivesItsGoalUp) {
    Bake();
    // No agent: the body walks straight at its goal, into a wall it cannot pass.
    auto* ai = MakeAI<Walker>({0, 0, 0}, false, [](Walker& w) {
        w.detectionTags.clear();
        w.wander = false;
    });
    Box("Wall", {0, 1, 1.5f}, {6, 2, 0.4f});
    Steps(2);
    ai->ChangeState(AIState::Wander);
    ASSERT_TRUE(ai->MoveTo({0, 0, 10}, 0.5f));
    const Vector3 goal = ai->destination;
    const int failed = ai->failedPaths;
    Steps(50 * 3);
    EXPECT_GT(ai->failedPaths, failed);
    EXPECT_FALSE(ai->destination == goal);
}

}  // namespace
}  // namespace platform::character::testing
