// What an AI notices: sight through the view cone, distance and walls; noises within their radius
// (a civilian runs from gunfire, an officer turns towards the shooter he may hunt); a friend's word
// of where she is.
#include <cmath>

#include "ai_fixture.h"

namespace platform::character::testing {
namespace {

using engine::Vector3;

struct SightCase {
    const char* name;
    Vector3 target;
    bool wall;  // a wall across the line at z = 4
    bool seen;
};

class SightTest : public AIScene, public ::testing::WithParamInterface<SightCase> {};

TEST_P(SightTest, SeesOnlyInsideTheConeWithinRangeAndWithAClearLine) {
    const SightCase& c = GetParam();
    if (c.wall) Box("Wall", {0, 1.5f, 4}, {6, 3, 0.3f});
    Bake();
    auto* ai = MakeAI<Walker>({0, 0, 0}, false, [](Walker& w) {
        w.wander = false;
        w.chaseTargets = false;  // looks, does not act
    });
    HitCounter* target = Target(c.target);
    Steps(2);
    EXPECT_EQ(ai->CanSee(target->transform()), c.seen);
    EXPECT_EQ(ai->FindTarget() == &target->transform(), c.seen);
}

INSTANTIATE_TEST_SUITE_P(Cases, SightTest,
                         ::testing::Values(SightCase{"AheadInRange", {0, 0, 8}, false, true},
                                           SightCase{"InsideTheConeEdge", {5, 0, 5}, false, true},  // 45 degrees of 60
                                           SightCase{"OutsideTheCone", {8, 0, 1}, false, false},
                                           SightCase{"Behind", {0, 0, -8}, false, false},
                                           SightCase{"BehindButClose", {0, 0, -1}, false, true},
                                           SightCase{"AtTheEdgeOfRange", {0, 0, 19.5f}, false, true},
                                           SightCase{"TooFar", {0, 0, 25}, false, false},
                                           SightCase{"BehindAWall", {0, 0, 8}, true, false}),
                         [](const ::testing::TestParamInfo<SightCase>& i) { return std::string(i.param.name); });

TEST_F(AIScene, TargetsWithoutADetectionTagOrDeadAreIgnored) {
    Bake();
    auto* ai = MakeAI<Walker>({0, 0, 0}, false, [](Walker& w) {
        w.wander = false;
        w.chaseTargets = false;
    });
    Target({0, 0, 6}, "Civilian");
    Steps(2);
    EXPECT_EQ(ai->FindTarget(), nullptr);
    ai->AddDetectionTag("Civilian");
    ai->AddDetectionTag("Civilian");
    EXPECT_EQ(ai->detectionTags.size(), 2u);  // "Player" and one "Civilian"
    EXPECT_NE(ai->FindTarget(), nullptr);
}

TEST_F(AIScene, ACivilianFleesFromAShotHeardNearbyAndNotFromOneFarAway) {
    Bake();
    auto* civilian = MakeAI<Walker>({0, 0, 0}, true, [](Walker& w) {
        w.wander = false;
        w.chaseTargets = false;
        w.fleeFromThreats = true;
        w.detectionTags.clear();
        w.fleeDistance = 12;
    });
    Steps(3);
    ASSERT_EQ(civilian->currentState, AIState::Idle);

    AIHearing::ReportNoise({40, 0, 40}, 30);  // too far to hear
    Steps(1);
    EXPECT_EQ(civilian->currentState, AIState::Idle);

    const Vector3 shot{3, 0, 0};
    Walker::ReportNoise(shot, 30);
    Steps(1);
    EXPECT_EQ(civilian->currentState, AIState::Flee);
    EXPECT_GT(civilian->input.magnitude(), 1.0f);  // sprinting away
    Steps(150);
    const Vector3 p = civilian->transform().position();
    EXPECT_GT(Vector3::Distance(p, shot), 8.0f);
    EXPECT_LT(p.x, -3.0f);  // away from the shot, not past it
}

TEST_F(AIScene, AHostileAIHearingAShotTurnsOnTheShooterItHunts) {
    Bake();
    auto* officer = MakeAI<Walker>({0, 0, 0}, true, [](Walker& w) { w.wander = false; });
    HitCounter* player = Target({0, 0, -12});  // behind: not seen
    engine::GameObject* bystander = &Target({6, 0, -6}, "Civilian")->gameObject();
    Steps(3);
    ASSERT_EQ(officer->CurrentTarget(), nullptr);
    AIHearing::ReportNoise(bystander->transform().position(), 30, bystander);
    Steps(1);
    EXPECT_EQ(officer->CurrentTarget(), nullptr);  // not someone it hunts
    AIHearing::ReportNoise(player->transform().position(), 30, &player->gameObject());
    Steps(1);
    EXPECT_EQ(officer->CurrentTarget(), &player->transform());
    EXPECT_EQ(officer->currentState, AIState::Chase);
}

TEST_F(AIScene, ANoiseWithABadRadiusIsDroppedWithAWarning) {
    AIHearing::ReportNoise({0, 0, 0}, std::nanf(""));
    AIHearing::ReportNoise({0, 0, 0}, -1);
    int warnings = 0;
    for (const engine::LogLine& line : engine::Logger::Captured())
        warnings += line.text.find("AIHearing") != std::string::npos;
    EXPECT_EQ(warnings, 2);
}

// Told by a friend where she is, a fighter after nobody takes her and heads there, but being told
// is not seeing her; one busy with someone else, or a civilian, is not drawn off.
TEST_F(AIScene, AFriendsSightingIsTakenUpOnlyByAFighterAfterNobodyAndIsNotSight) {
    Bake();
    auto* fighter = MakeAI<Walker>({0, 0, 0}, true, [](Walker& w) { w.wander = false; });
    auto* busy = MakeAI<Walker>({6, 0, 0}, true, [](Walker& w) { w.wander = false; });
    auto* civilian = MakeAI<Walker>({-6, 0, 0}, true, [](Walker& w) {
        w.wander = false;
        w.fleeFromThreats = true;
        w.chaseTargets = false;
    });
    HitCounter* player = Target({0, 0, -12});  // behind them all: not seen
    HitCounter* other = Target({6, 0, -12});
    Steps(3);
    busy->SetCurrentTarget(&other->transform());
    for (IAIController* ai : {static_cast<IAIController*>(fighter), static_cast<IAIController*>(busy),
                              static_cast<IAIController*>(civilian)})
        ai->ShareSighting(player->transform(), player->transform().position());
    EXPECT_EQ(fighter->CurrentTarget(), &player->transform());
    EXPECT_EQ(fighter->currentState, AIState::Chase);
    EXPECT_FALSE(fighter->SeesTarget());
    EXPECT_EQ(busy->CurrentTarget(), &other->transform());
    EXPECT_EQ(civilian->CurrentTarget(), nullptr);
}

// Word of her keeps her in mind past loseTargetTime while it keeps coming; without it, she is
// forgotten as one unseen is.
TEST_F(AIScene, ATargetKeptInMindByFriendsIsForgottenOnceTheyStopTelling) {
    Box("Wall", {0, 1.5f, 6}, {30, 3, 0.3f});
    Bake();
    auto* ai = MakeAI<Walker>({0, 0, 0}, false, [](Walker& w) {
        w.wander = false;
        w.loseTargetTime = 1.0f;
    });
    HitCounter* player = Target({0, 0, 10});  // behind the wall
    Steps(3);
    for (int i = 0; i < static_cast<int>(2.0f / kFrameSeconds); ++i) {
        ai->ShareSighting(player->transform(), player->transform().position());
        Steps(1);
    }
    EXPECT_EQ(ai->CurrentTarget(), &player->transform());
    EXPECT_FALSE(ai->SeesTarget());
    Seconds(1.5f);
    EXPECT_EQ(ai->CurrentTarget(), nullptr);
}

}  // namespace
}  // namespace platform::character::testing
