// The AI driver's decisions on their own: steering towards the look-ahead point, the speeds a lane,
// a turn and an obstacle allow, the pedals for a wanted speed and the stuck clock.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/vehicles/driving_rules.h"

namespace platform::vehicles::driving {
namespace {

using engine::Vector3;

TEST(DrivingRules, PursuitSteersTowardsTheTargetsSideAndStraightWhenAhead) {
    struct Case {
        const char* what;
        Vector3 forward, target;
        float low, high;  // the steer expected
    };
    const Case cases[] = {
        {"dead ahead", {0, 0, 1}, {0, 0, 10}, -1e-4f, 1e-4f},
        {"ahead right", {0, 0, 1}, {2, 0, 10}, 0.05f, 0.8f},
        {"ahead left", {0, 0, 1}, {-2, 0, 10}, -0.8f, -0.05f},
        {"heading east, target north of it is left", {1, 0, 0}, {10, 0, 3}, -1.0f, -0.05f},
        {"behind on the right: full lock right", {0, 0, 1}, {1, 0, -5}, 1.0f, 1.0f},
        {"behind on the left: full lock left", {0, 0, 1}, {-1, 0, -5}, -1.0f, -1.0f},
        {"on the car: nothing", {0, 0, 1}, {0, 0, 0}, 0.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float steer = PursuitSteer({0, 0, 0}, c.forward, c.target, 2.6f, 35.0f);
        EXPECT_GE(steer, c.low);
        EXPECT_LE(steer, c.high);
    }
    // A sharper bend (nearer target at the same side offset) steers harder.
    EXPECT_GT(PursuitSteer({0, 0, 0}, {0, 0, 1}, {2, 0, 5}, 2.6f, 35.0f),
              PursuitSteer({0, 0, 0}, {0, 0, 1}, {2, 0, 12}, 2.6f, 35.0f));
}

TEST(DrivingRules, LaneSpeedSlowsInTimeForTheTurnAndKeepsTheLimitOtherwise) {
    const float limit = 13.9f;
    EXPECT_FLOAT_EQ(LaneSpeed(limit, 40.0f, LaneTurn::Straight), limit);
    EXPECT_FLOAT_EQ(LaneSpeed(limit, 0.0f, LaneTurn::Straight), limit);
    EXPECT_FLOAT_EQ(LaneSpeed(limit, 40.0f, LaneTurn::Right), limit);  // far enough to brake later
    EXPECT_NEAR(LaneSpeed(limit, 0.0f, LaneTurn::Right), kRightTurnSpeed, 1e-4f);
    EXPECT_NEAR(LaneSpeed(limit, 0.0f, LaneTurn::Left), kLeftTurnSpeed, 1e-4f);
    // Braking from what it allows at 10 m left reaches the turn speed by the crossing.
    const float v = LaneSpeed(limit, 10.0f, LaneTurn::Right);
    EXPECT_LT(v, limit);
    EXPECT_NEAR(v * v - kRightTurnSpeed * kRightTurnSpeed, 2 * kComfortDecel * 10.0f, 1e-2f);
    // A street slower than the turn speed keeps its own limit.
    EXPECT_FLOAT_EQ(LaneSpeed(3.0f, 0.0f, LaneTurn::Left), 3.0f);
}

TEST(DrivingRules, FollowSpeedStopsShortOfWhatIsAhead) {
    EXPECT_GT(FollowSpeed(Obstacle::None, 1.0f, 0.0f), 100.0f);
    // Inside the gap: stop, whatever the car ahead does.
    EXPECT_EQ(FollowSpeed(Obstacle::Vehicle, kCarGap - 0.1f, 10.0f), 0.0f);
    EXPECT_EQ(FollowSpeed(Obstacle::Person, kPersonGap, 0.0f), 0.0f);
    EXPECT_EQ(FollowSpeed(Obstacle::Player, kPersonGap - 1.0f, 5.0f), 0.0f);
    // The speed allowed is one the car can brake from before the gap.
    const float v = FollowSpeed(Obstacle::Vehicle, 20.0f, 0.0f);
    EXPECT_NEAR(v * v, 2 * kComfortDecel * (20.0f - kCarGap), 1e-2f);
    // A car pulling away allows more; a person walking away does not (the car waits for people).
    EXPECT_GT(FollowSpeed(Obstacle::Vehicle, 20.0f, 8.0f), v);
    EXPECT_EQ(FollowSpeed(Obstacle::Person, 20.0f, 8.0f), FollowSpeed(Obstacle::Person, 20.0f, 0.0f));
    // An oncoming car counts as standing.
    EXPECT_EQ(FollowSpeed(Obstacle::Vehicle, 20.0f, -8.0f), v);
}

TEST(DrivingRules, PedalsAccelerateBrakeAndHold) {
    struct Case {
        const char* what;
        float speed, target;
        bool throttle, brake, handbrake;
    };
    const Case cases[] = {
        {"pulling away", 0, 10, true, false, false},
        {"near the target: a little throttle", 9.9f, 10, true, false, false},
        {"too fast", 14, 8, false, true, false},
        {"a little too fast: coast", 10.3f, 10, false, false, false},
        {"stopping", 6, 0, false, true, false},
        {"stopped: hold", 0.1f, 0, false, true, true},
        {"rolling back while meant to go", -1, 5, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Pedals p = PedalsFor(c.speed, c.target);
        EXPECT_EQ(p.throttle > 0, c.throttle);
        EXPECT_EQ(p.brake > 0, c.brake);
        EXPECT_EQ(p.handbrake, c.handbrake);
        EXPECT_GE(p.throttle, 0.0f);
        EXPECT_LE(p.throttle, 1.0f);
        EXPECT_LE(p.brake, 1.0f);
    }
}

TEST(DrivingRules, TheStuckClockRunsOnlyWhileWantingToGoAndNotMoving) {
    StuckClock clock;
    for (int i = 0; i < 10; ++i) clock.Tick(0.2f, true, 0.5f);
    EXPECT_FLOAT_EQ(clock.seconds, 5.0f);
    clock.Tick(-0.4f, true, 0.5f);  // creeping backwards is still stuck
    EXPECT_FLOAT_EQ(clock.seconds, 5.5f);
    clock.Tick(0.0f, false, 0.5f);  // meant to stand: not stuck
    EXPECT_EQ(clock.seconds, 0.0f);
    clock.Tick(0.0f, true, 1.0f);
    clock.Tick(3.0f, true, 1.0f);  // moving again
    EXPECT_EQ(clock.seconds, 0.0f);
}

}  // namespace
}  // namespace platform::vehicles::driving
