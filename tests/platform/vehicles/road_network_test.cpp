// The road network on its own: lanes refused or repaired from bad data, the crossings' exits and
// turn kinds, the nearest-lane query with and without a heading, route choice and the path
// through a crossing. The city's own network is checked in tests/scenes/city_builder_test.cpp.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/math/random.h"
#include "platform/vehicles/road_network.h"

namespace platform::vehicles {
namespace {

using engine::Vector3;

// One plus-shaped crossing: a centre node and four arms 50 m out, a lane each way on every arm,
// 3 m right of the centre line, ending 6 m short of the centre node.
class PlusCrossing : public ::testing::Test {
protected:
    PlusCrossing() {
        engine::Logger::ClearCapture();
        runtime->BeginBatch();
        network = engine::GameObject::Create("Roads")->AddComponent<RoadNetwork>();
        runtime->EndBatch();
        centre = network->AddNode({0, 0, 0});
        const Vector3 arms[] = {{0, 0, 50}, {50, 0, 0}, {0, 0, -50}, {-50, 0, 0}};  // north east south west
        for (const Vector3& arm : arms) {
            const int outer = network->AddNode(arm);
            inbound.push_back(Lane(outer, centre));
            outbound.push_back(Lane(centre, outer));
        }
        network->LinkCrossings();
    }
    ~PlusCrossing() override {
        runtime.reset();
        RoadNetwork::Instance = nullptr;
    }
    int Lane(int from, int to) {
        const Vector3 a = network->node(from), b = network->node(to);
        const Vector3 dir = (b - a) * (1.0f / Vector3::Distance(a, b));
        const Vector3 right{dir.z, 0, -dir.x};
        const float trimA = from == centre ? 6.0f : 0.0f, trimB = to == centre ? 6.0f : 0.0f;
        return network->AddLane(from, to, a + dir * trimA + right * 3, b - dir * trimB + right * 3, 6.0f, 13.9f);
    }

    std::unique_ptr<engine::Runtime> runtime =
        std::make_unique<engine::Runtime>(std::make_unique<engine::SimulatedClock>(1.0 / 60.0));
    RoadNetwork* network = nullptr;
    int centre = -1;
    std::vector<int> inbound, outbound;  // by arm: north, east, south, west
};

TEST_F(PlusCrossing, EveryWayInHasLeftStraightAndRightAndNoTurnBack) {
    EXPECT_EQ(RoadNetwork::Instance.Get(), network);
    // Coming in from the south arm heads north: east is right, west is left, north straight on.
    struct Case {
        int arm;
        std::map<int, LaneTurn> exits;  // outbound arm -> turn
    };
    const Case cases[] = {
        {2, {{1, LaneTurn::Right}, {0, LaneTurn::Straight}, {3, LaneTurn::Left}}},
        {0, {{3, LaneTurn::Right}, {2, LaneTurn::Straight}, {1, LaneTurn::Left}}},
        {1, {{0, LaneTurn::Right}, {3, LaneTurn::Straight}, {2, LaneTurn::Left}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arm);
        std::map<int, LaneTurn> found;
        for (const LaneLink& e : network->Exits(inbound[static_cast<std::size_t>(c.arm)])) {
            const auto arm = std::find(outbound.begin(), outbound.end(), e.to) - outbound.begin();
            found[static_cast<int>(arm)] = e.turn;
        }
        EXPECT_EQ(found, c.exits);
    }
}

TEST_F(PlusCrossing, ADeadEndTurnsBackAndAnOpenEndHasNoExits) {
    // The arms' outer nodes have only the lane back in: a dead end turns round onto it.
    const std::span<const LaneLink> outer = network->Exits(outbound[0]);
    ASSERT_EQ(outer.size(), 1u);
    EXPECT_EQ(outer[0].to, inbound[0]);
    EXPECT_EQ(outer[0].turn, LaneTurn::UTurn);
    // A lane to a node nothing leaves has no exit and no route.
    const int lonely = network->AddNode({200, 0, 0});
    const int spur = network->AddLane(lonely, network->AddNode({200, 0, 40}), {200, 0, 0}, {200, 0, 40});
    network->LinkCrossings();
    engine::Random random(1);
    EXPECT_TRUE(network->Exits(spur).empty());
    EXPECT_EQ(network->ChooseExit(spur, random), -1);
    EXPECT_EQ(network->ChooseExit(-3, random), -1);
}

TEST_F(PlusCrossing, BadLanesAreRefusedOrRepaired) {
    const int lanes = network->laneCount();
    EXPECT_EQ(network->AddLane(0, 99, {0, 0, 0}, {10, 0, 0}), -1);
    EXPECT_EQ(network->AddLane(0, 1, {0, 0, 0}, {0.5f, 0, 0}), -1);
    EXPECT_EQ(network->AddLane(0, 1, {NAN, 0, 0}, {10, 0, 0}), -1);
    EXPECT_EQ(network->laneCount(), lanes);
    const int repaired = network->AddLane(0, 1, {0, 0, 0}, {10, 0, 0}, -2.0f, INFINITY);
    ASSERT_GE(repaired, 0);
    EXPECT_FLOAT_EQ(network->lane(repaired).width, RoadNetwork::kDefaultLaneWidth);
    EXPECT_FLOAT_EQ(network->lane(repaired).speedLimit, RoadNetwork::kDefaultSpeedLimit);
    int errors = 0;
    for (const engine::LogLine& line : engine::Logger::Captured()) errors += line.level == engine::LogLevel::Error;
    EXPECT_EQ(errors, 5);
    // A bad index answers an empty lane and no exits.
    EXPECT_EQ(network->lane(1000).length, 0.0f);
    EXPECT_TRUE(network->Exits(1000).empty());
}

TEST_F(PlusCrossing, NearestLaneHonoursTheHeading) {
    // 1 m right of the north arm's centre line: the northbound lane (x = +3) is nearest either way;
    // heading south picks the southbound lane (x = -3) even though it is farther.
    LanePosition at;
    ASSERT_TRUE(network->Nearest({1, 0, 30}, at));
    EXPECT_EQ(at.lane, outbound[0]);
    EXPECT_NEAR(at.distance, 2.0f, 1e-4f);
    ASSERT_TRUE(network->Nearest({1, 0, 30}, {0, 0, -1}, at));
    EXPECT_EQ(at.lane, inbound[0]);
    EXPECT_NEAR(at.point.x, -3.0f, 1e-4f);
    EXPECT_NEAR(at.point.z, 30.0f, 1e-4f);
    // Past the lane's end the answer is clamped to its end.
    ASSERT_TRUE(network->Nearest({3, 0, 80}, {0, 0, 1}, at));
    EXPECT_EQ(at.lane, outbound[0]);
    EXPECT_NEAR(at.along, network->lane(outbound[0]).length, 1e-4f);
    // An empty network finds nothing.
    runtime->BeginBatch();
    auto* empty = engine::GameObject::Create("NoRoads")->AddComponent<RoadNetwork>();
    runtime->EndBatch();
    EXPECT_FALSE(empty->Nearest({0, 0, 0}, at));
    EXPECT_EQ(RoadNetwork::Instance.Get(), network);
}

TEST_F(PlusCrossing, RouteChoiceIsSeededSpreadAndAvoidsWhenItCan) {
    const int in = inbound[2];
    engine::Random a(7), b(7), c(8);
    std::set<int> seen;
    for (int i = 0; i < 60; ++i) {
        const int pick = network->ChooseExit(in, a);
        EXPECT_EQ(pick, network->ChooseExit(in, b));
        seen.insert(pick);
        EXPECT_NE(network->ChooseExit(in, c, outbound[0]), outbound[0]);
    }
    EXPECT_EQ(seen.size(), 3u);
    // Avoiding the only way leaves it as the answer.
    EXPECT_EQ(network->ChooseExit(outbound[0], c, inbound[0]), inbound[0]);
}

TEST_F(PlusCrossing, ThePathThroughACrossingJoinsTheLanesSmoothlyInsideTheCorner) {
    // South arm inbound (x = 3, heading north) turning right onto the east arm (z = -3).
    const int from = inbound[2], to = outbound[1];
    const Vector3 begin = network->PointThroughCrossing(from, to, 0), end = network->PointThroughCrossing(from, to, 1);
    EXPECT_NEAR(Vector3::Distance(begin, network->lane(from).end), 0.0f, 1e-4f);
    EXPECT_NEAR(Vector3::Distance(end, network->lane(to).start), 0.0f, 1e-4f);
    const Vector3 mid = network->PointThroughCrossing(from, to, 0.5f);
    // Between the two ends and on the inside of the corner (3, -3), never out past it.
    EXPECT_GT(mid.x, 3.0f);
    EXPECT_LT(mid.z, -3.0f);
    // Straight on: the midpoint of the straight line.
    const Vector3 across = network->PointThroughCrossing(from, outbound[0], 0.5f);
    EXPECT_NEAR(across.x, 3.0f, 1e-4f);
    EXPECT_NEAR(across.z, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace platform::vehicles
