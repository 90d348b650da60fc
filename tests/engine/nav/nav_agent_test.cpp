// Agents on the baked street: walking to a destination around the block, leaving the crowd when
// disabled, and staying off a mesh they are not near.
#include <cmath>

#include "engine/nav/nav_mesh_agent.h"
#include "nav_fixture.h"

namespace engine::testing {
namespace {

class NavAgentTest : public NavTest {
protected:
    // The position is set before the component is added, so the agent first looks for the mesh at
    // the spot the test asks for.
    NavMeshAgent* Spawn(const Vector3& at) {
        GameObject* go = GameObject::Create("Walker");
        go->transform().localPosition = at;
        return go->AddComponent<NavMeshAgent>();
    }
};

TEST_F(NavAgentTest, WalksAroundTheBlockAndStopsWithinTheStoppingDistance) {
    LoadStreet();
    NavMeshAgent* agent = Spawn({-6, 0, 0});
    agent->stoppingDistance = 0.5f;
    ASSERT_TRUE(agent->isOnNavMesh());
    // Start and goal face each other across the block, so the straight line between them is
    // barred.
    const Vector3 goal{6, 0, 0};
    ASSERT_TRUE(agent->SetDestination(goal));
    // The path may be ready at once or still be pending, so either state will do.
    EXPECT_TRUE(agent->hasPath() || agent->pathPending());
    bool enteredBlock = false, moved = false;
    // Stops on arrival or after 900 frames; an agent that never arrives fails the distance check
    // below.
    for (int frame = 0; frame < 60 * 15 && agent->remainingDistance() > agent->stoppingDistance; ++frame) {
        runtime->Tick();
        const Vector3 p = agent->transform().position();
        // Gathered over all frames, because the final position would not show a shortcut through
        // the block.
        enteredBlock |= std::abs(p.x) < 2.0f && std::abs(p.z) < 2.0f;
        moved |= agent->velocity().magnitude() > 0.5f;
    }
    EXPECT_TRUE(moved);
    EXPECT_FALSE(enteredBlock);
    EXPECT_LE(Vector3::Distance(agent->transform().position(), goal), agent->stoppingDistance + 0.05f);
    EXPECT_TRUE(agent->hasPath());
    EXPECT_FALSE(agent->pathPending());
    // Once there it brakes and stays.
    runtime->RunFrames(120);
    EXPECT_LT(agent->velocity().magnitude(), 0.05f);
    // The margin is wider than on arrival, leaving room for a little drift while braking.
    EXPECT_LE(Vector3::Distance(agent->transform().position(), goal), agent->stoppingDistance + 0.3f);
    agent->ResetPath();
    EXPECT_FALSE(agent->hasPath());
    // Without a path the remaining distance is 0, so a small value alone does not prove that an
    // agent has arrived.
    EXPECT_EQ(agent->remainingDistance(), 0.0f);
}

TEST_F(NavAgentTest, StoppedAgentsHoldTheirGround) {
    LoadStreet();
    NavMeshAgent* agent = Spawn({-6, 0, 6});
    agent->isStopped = true;
    ASSERT_TRUE(agent->SetDestination({6, 0, 6}));
    runtime->RunFrames(60);
    EXPECT_NEAR(agent->transform().position().x, -6.0f, 0.05f);
    // The destination given while stopped is kept: clearing the flag is enough to set the agent
    // walking, with no second SetDestination.
    agent->isStopped = false;
    runtime->RunFrames(60);
    EXPECT_GT(agent->transform().position().x, -4.5f);
}

TEST_F(NavAgentTest, DisabledAgentsLeaveTheCrowdAndComeBack) {
    LoadStreet();
    NavMeshAgent* agent = Spawn({-6, 0, 6});
    ASSERT_TRUE(agent->isOnNavMesh());
    agent->set_enabled(false);
    EXPECT_FALSE(agent->isOnNavMesh());
    agent->set_enabled(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    // Deactivating the whole object must have the same effect as disabling the component alone.
    agent->gameObject().SetActive(false);
    EXPECT_FALSE(agent->isOnNavMesh());
    agent->gameObject().SetActive(true);
    EXPECT_TRUE(agent->isOnNavMesh());
    // A rebuilt mesh takes the agent in again.
    ASSERT_TRUE(NavMesh::BuildForScene(*runtime));
    EXPECT_TRUE(agent->isOnNavMesh());
}

TEST_F(NavAgentTest, AgentsFarFromTheMeshAreNotOnItUntilWarped) {
    LoadStreet();
    NavMeshAgent* agent = Spawn({100, 0, 100});
    EXPECT_FALSE(agent->isOnNavMesh());
    EXPECT_TRUE(Logged("not close enough to the navmesh"));
    EXPECT_FALSE(agent->SetDestination({0, 0, 6}));
    EXPECT_TRUE(Logged("SetDestination needs an active agent"));
    // The warp target lies 3 units above the ground, and the agent must end up on the surface,
    // with y near 0.
    EXPECT_TRUE(agent->Warp({8, 3, 8}));
    EXPECT_TRUE(agent->isOnNavMesh());
    EXPECT_NEAR(agent->transform().position().y, 0.0f, 0.2f);
    // An agent made before any mesh joins the one baked later.
    NavMesh::RemoveAllNavMeshData();
    // Spawned after the mesh is removed, so it has nothing to join until the next build.
    NavMeshAgent* early = Spawn({-8, 0, 8});
    EXPECT_FALSE(early->isOnNavMesh());
    ASSERT_TRUE(NavMesh::BuildForScene(*runtime));
    EXPECT_TRUE(early->isOnNavMesh());
}

TEST_F(NavAgentTest, FieldsAndOperationsAreReflected) {
    LoadStreet();
    NavMeshAgent* agent = Spawn({-6, 0, 6});
    const TypeInfo& type = TypeOf<NavMeshAgent>();
    ASSERT_NE(type.FindField("speed"), nullptr);
    EXPECT_TRUE(type.FindField("speed")->set(*agent, Value(5.0f)));
    EXPECT_FLOAT_EQ(agent->speed, 5.0f);
    // In C++ isOnNavMesh is a method, but reflection offers it as a field that is read through
    // get.
    ASSERT_NE(type.FindField("isOnNavMesh"), nullptr);
    bool on = false;
    EXPECT_TRUE(type.FindField("isOnNavMesh")->get(*agent).ToBool(on));
    EXPECT_TRUE(on);
    // The 3 is the number of arguments: the reflected operation takes x, y and z as separate
    // numbers, where the C++ call takes one Vector3.
    const OperationInfo* go = type.FindOperation("SetDestination", 3);
    ASSERT_NE(go, nullptr);
    const Value args[] = {Value(6.0f), Value(0.0f), Value(6.0f)};
    bool accepted = false;
    // There are two results to check: ToBool reports whether the returned value reads as a bool,
    // and accepted holds the answer of SetDestination itself.
    EXPECT_TRUE(go->invoke(*agent, args).ToBool(accepted));
    EXPECT_TRUE(accepted);
    ASSERT_NE(TypeOf<NavMeshSource>().FindField("area"), nullptr);
}

}  // namespace
}  // namespace engine::testing
