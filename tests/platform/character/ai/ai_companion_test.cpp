// Companions: an AI with an AICompanion keeps near its leader — walks up to about its follow
// distance and stops there, runs to catch up when the leader gets far ahead, never turns on the
// leader it follows, and goes back to its own business, without a word in the log, when the leader
// is gone.
#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "ai_fixture.h"
#include "platform/character/ai_companion.h"

namespace platform::character::testing {
namespace {

using engine::Vector3;

class CompanionTest : public AIScene {
protected:
    // A companion at the origin that wanders when it has nobody to follow and, unless LOOKS, looks
    // for nobody; its leader stands at LEADERAT with LEADERTAG.
    void Make(const Vector3& leaderAt, float followDistance = 3.0f, bool looks = false,
              const std::string& leaderTag = "Leader") {
        Bake();
        ai = MakeAI<Walker>({0, 0, 0}, true, [looks](Walker& w) {
            if (!looks) w.detectionTags.clear();
        });
        leader = &Target(leaderAt, leaderTag)->gameObject();
        companion = ai->gameObject().AddComponent<AICompanion>();
        companion->leader = &leader->transform();
        companion->followDistance = followDistance;
    }
    float Gap() const { return Vector3::Distance(ai->transform().position(), leader->transform().position()); }
    static int Complaints() {
        int n = 0;
        for (const engine::LogLine& line : engine::Logger::Captured())
            n += line.level == engine::LogLevel::Warning || line.level == engine::LogLevel::Error;
        return n;
    }

    Walker* ai = nullptr;
    engine::GameObject* leader = nullptr;
    AICompanion* companion = nullptr;
};

struct DistanceCase {
    const char* name;
    friend void PrintTo(const DistanceCase& c, std::ostream* os) { *os << c.name; }
    float leaderZ;
    float followDistance;
    float expectedGap;  // where it ends up, give or take the arrival slack
};

class FollowDistanceTest : public CompanionTest, public ::testing::WithParamInterface<DistanceCase> {};

TEST_P(FollowDistanceTest, WalksUpToAboutItsFollowDistanceAndStopsThere) {
    const DistanceCase& c = GetParam();
    Make({0, 0, c.leaderZ}, c.followDistance);
    Steps(50 * 10);
    EXPECT_EQ(ai->currentState, AIState::Follow);
    EXPECT_NEAR(Gap(), c.expectedGap, 0.7f);
    EXPECT_LE(Gap(), std::min(c.expectedGap, c.leaderZ) + 0.05f) << "stopped short of its distance";
    const Vector3 at = ai->transform().position();
    Steps(50 * 2);
    EXPECT_LT(Vector3::Distance(at, ai->transform().position()), 0.05f) << "kept shuffling once close";
    EXPECT_FALSE(ai->hasDestination);
}

INSTANTIATE_TEST_SUITE_P(Cases, FollowDistanceTest,
                         ::testing::Values(DistanceCase{"FarAhead", 10, 3, 3}, DistanceCase{"AWiderDistance", 14, 6, 6},
                                           DistanceCase{"AlreadyClose", 2, 3, 2},  // no step at all
                                           DistanceCase{"NotANumberKeepsTheDefault", 10, std::nanf(""), 3},
                                           DistanceCase{"NegativeKeepsTheDefault", 10, -2, 3}),
                         [](const ::testing::TestParamInfo<DistanceCase>& i) { return std::string(i.param.name); });

TEST_F(CompanionTest, RunsToCatchUpWhenTheLeaderGetsFarAhead) {
    Make({0, 0, 6});
    Steps(50 * 5);
    ASSERT_NEAR(Gap(), 3, 0.7f);
    // The leader sprints off along -x at 6 m/s for two seconds.
    float fastest = 0;
    for (int i = 0; i < 100; ++i) {
        leader->transform().set_position(leader->transform().position() + Vector3{-6 * kFrameSeconds, 0, 0});
        runtime->Tick();
        fastest = std::max(fastest, ai->currentSpeed);
    }
    ASSERT_GT(Gap(), 7.5f);
    ASSERT_TRUE(StepUntil([&] { return Gap() <= 3.1f; }, 50 * 8)) << "never caught up; gap " << Gap();
    EXPECT_GE(fastest, ai->freeSpeed.runningSpeed) << "walked after a leader far ahead";
    Steps(50);
    EXPECT_FALSE(ai->hasDestination);
}

TEST_F(CompanionTest, NeverTurnsOnTheLeaderItFollows) {
    // It looks for "Player"s, and the leader is the player.
    Make({0, 0, 8}, 3, true, "Player");
    int detections = 0;
    ai->onDetect.Add([&](engine::Transform*) { ++detections; });
    Steps(50 * 6);
    EXPECT_EQ(ai->CurrentTarget(), nullptr);
    EXPECT_EQ(ai->currentState, AIState::Follow);
    EXPECT_EQ(detections, 0);
    EXPECT_NEAR(Gap(), 3, 0.7f);

    // Hit by its leader's stray shot: still no fight with the leader.
    Damage stray(5);
    stray.sender = &leader->transform();
    ai->TakeDamage(stray);
    Steps(5);
    EXPECT_EQ(ai->CurrentTarget(), nullptr);
    EXPECT_EQ(ai->currentState, AIState::Follow);

    // Let go, the player is one more "Player" it hunts.
    companion->leader.Reset();
    Steps(10);
    EXPECT_EQ(ai->CurrentTarget(), &leader->transform());
}

// Absent, destroyed or let go: the companion goes back to its own default (wandering) quietly.
struct GoneCase {
    const char* name;
    friend void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.name; }
    void (*loseLeader)(engine::GameObject& leader, AICompanion& companion);
};

class LeaderGoneTest : public CompanionTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(LeaderGoneTest, WithoutALeaderItGoesBackToItsOwnBusinessQuietly) {
    Make({0, 0, 10});
    Steps(50);
    ASSERT_EQ(ai->currentState, AIState::Follow);
    GetParam().loseLeader(*leader, *companion);
    Steps(50 * 4);
    EXPECT_EQ(ai->currentState, AIState::Wander);
    EXPECT_GT(ai->goalsChosen, 0);
    EXPECT_EQ(ai->followTarget.Get(), nullptr);
    EXPECT_EQ(Complaints(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LeaderGoneTest,
    ::testing::Values(GoneCase{"Destroyed", [](engine::GameObject& l, AICompanion&) { engine::Destroy(&l); }},
                      GoneCase{"Cleared", [](engine::GameObject&, AICompanion& c) { c.leader.Reset(); }}),
    [](const ::testing::TestParamInfo<GoneCase>& i) { return std::string(i.param.name); });

TEST_F(CompanionTest, WithNoLeaderSetItNeverFollows) {
    Make({0, 0, 10});
    companion->leader.Reset();
    Steps(50 * 3);
    EXPECT_EQ(ai->currentState, AIState::Wander);
    EXPECT_EQ(Complaints(), 0);
}

TEST_F(CompanionTest, WithoutAnAIControllerItWarnsOnceAndDoesNothing) {
    Bake();
    engine::GameObject* go = CapsuleObject("Dog", "Untagged", 0, {0, 0, 0}, true);
    auto* lone = go->AddComponent<AICompanion>();
    lone->leader = &Target({0, 0, 10}, "Leader")->transform();
    Steps(50);
    EXPECT_EQ(LogCount("AICompanion"), 1);
    EXPECT_EQ(go->transform().position(), Vector3::zero());
}

}  // namespace
}  // namespace platform::character::testing
