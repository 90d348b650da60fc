// Patrolling: the points are walked in their order, round and round; a point it cannot reach or
// that is gone is passed over, and with every point gone it wanders instead; a target seen on the
// way is chased, and once it is gone the round goes on from where it broke off.
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "ai_fixture.h"

namespace platform::character::testing {
namespace {

using engine::Vector3;

class PatrolTest : public AIScene {
protected:
    // Patrol points as empty objects; the AI walks them in the order given.
    static std::vector<engine::Ref<engine::Transform>> Points(std::initializer_list<Vector3> at) {
        std::vector<engine::Ref<engine::Transform>> points;
        for (const Vector3& p : at) {
            engine::GameObject* go = engine::GameObject::Create("PatrolPoint");
            go->transform().set_position(p);
            points.emplace_back(&go->transform());
        }
        return points;
    }
    // The index of the point the AI stands within REACH of, -1 when none.
    static int PointAt(const Walker& ai, const std::vector<engine::Ref<engine::Transform>>& points, float reach) {
        const Vector3 p = ai.transform().position();
        for (std::size_t i = 0; i < points.size(); ++i) {
            if (!points[i]) continue;
            const Vector3 to = points[i]->position() - p;
            if (Vector3{to.x, 0, to.z}.magnitude() <= reach) return static_cast<int>(i);
        }
        return -1;
    }
    // The points the AI comes to, in the order it comes to them, over SECONDS.
    std::vector<int> Visits(const Walker& ai, const std::vector<engine::Ref<engine::Transform>>& points,
                            float seconds) {
        std::vector<int> visits;
        int last = -1;
        for (int i = 0; i < static_cast<int>(seconds / kFrameSeconds); ++i) {
            runtime->Tick();
            const int at = PointAt(ai, points, 1.0f);
            if (at >= 0 && at != last) visits.push_back(at);
            if (at >= 0) last = at;
        }
        return visits;
    }
    // A patroller starting south of a 6 m triangle of points, looking for nobody unless told.
    Walker* MakePatroller(const std::vector<engine::Ref<engine::Transform>>& points) {
        return MakeAI<Walker>({0, 0, -3}, true, [&](Walker& w) {
            w.detectionTags.clear();
            w.usePatrol = true;
            w.patrolPoints = points;
            w.patrolWait = 0.5f;
        });
    }
};

TEST_F(PatrolTest, WalksThePointsInTheirOrderAndGoesRound) {
    Bake();
    const auto points = Points({{6, 0, 0}, {6, 0, 6}, {0, 0, 6}});
    Walker* ai = MakePatroller(points);
    const std::vector<int> visits = Visits(*ai, points, 35);
    ASSERT_GE(visits.size(), 5u);
    EXPECT_EQ(std::vector<int>(visits.begin(), visits.begin() + 5), (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(ai->currentState, AIState::Patrol);
    EXPECT_EQ(ai->failedPaths, 0);
}

// A point it cannot get to, or one that is gone, is passed over for the next: the round goes on.
struct SkipCase {
    const char* name;
    friend void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }
    bool destroyed;  // the middle point is destroyed; otherwise it stands on an island
};

class PatrolSkipTest : public PatrolTest, public ::testing::WithParamInterface<SkipCase> {};

TEST_P(PatrolSkipTest, APointItCannotReachIsPassedOver) {
    NavSource("Island", engine::Mesh::Plane(8, 8), {32, 0, 0}, "Walkable");
    Box("IslandGround", {32, -0.5f, 0}, {8, 1, 8});
    Bake();
    const auto points = Points({{6, 0, 0}, {32, 0, 0}, {0, 0, 6}});
    if (GetParam().destroyed) engine::Destroy(&points[1]->gameObject());
    Walker* ai = MakePatroller(points);
    const std::vector<int> visits = Visits(*ai, points, 25);
    ASSERT_GE(visits.size(), 4u);
    EXPECT_EQ(std::vector<int>(visits.begin(), visits.begin() + 4), (std::vector<int>{0, 2, 0, 2}));
    EXPECT_EQ(ai->currentState, AIState::Patrol);
}

INSTANTIATE_TEST_SUITE_P(Cases, PatrolSkipTest,
                         ::testing::Values(SkipCase{"Unreachable", false}, SkipCase{"Destroyed", true}),
                         [](const ::testing::TestParamInfo<SkipCase>& i) { return std::string(i.param.name); });

TEST_F(PatrolTest, WithEveryPointGoneItWandersInsteadOfStandingOnPatrol) {
    Bake();
    const auto points = Points({{6, 0, 0}, {6, 0, 6}});
    Walker* ai = MakePatroller(points);
    Steps(50 * 2);
    ASSERT_EQ(ai->currentState, AIState::Patrol);
    for (const auto& p : points) engine::Destroy(&p->gameObject());
    Steps(50 * 6);
    EXPECT_EQ(ai->currentState, AIState::Wander);
    EXPECT_GT(ai->goalsChosen, 0);
}

TEST_F(PatrolTest, BreaksOffToChaseATargetItSeesAndThenTakesUpTheRoundAgain) {
    Bake();
    const auto points = Points({{6, 0, 0}, {6, 0, 6}, {0, 0, 6}});
    Walker* ai = MakePatroller(points);
    ai->AddDetectionTag("Player");
    ai->attackDistance = 2;  // chases right up to it
    // On its way from the first point to the second it faces +z: the target is ahead of it.
    ASSERT_TRUE(StepUntil([&] { return PointAt(*ai, points, 1.0f) == 0; }, 50 * 10));
    HitCounter* target = Target({6, 0, 15});
    ASSERT_TRUE(StepUntil([&] { return ai->CurrentTarget() == &target->transform(); }, 50 * 3));
    EXPECT_EQ(ai->currentState, AIState::Chase);
    ASSERT_TRUE(StepUntil([&] { return ai->transform().position().z > 10; }, 50 * 8)) << "walked on past its point";

    engine::Destroy(&target->gameObject());
    Steps(2);
    EXPECT_EQ(ai->currentState, AIState::Patrol);
    const std::vector<int> visits = Visits(*ai, points, 15);
    ASSERT_GE(visits.size(), 2u);
    EXPECT_EQ(visits[0], 1) << "the round goes on from the point it was heading for";
    EXPECT_EQ(visits[1], 2);
}

}  // namespace
}  // namespace platform::character::testing
