// Fair fire from AI gunners: the accuracy model as a table, misses that pass the body, a reaction
// time before the first round, the gun's fire rate, and the model's chance reaching the target as
// real rounds (every round aimed to hit hits, none aimed past does, cover counts).
#include <cmath>
#include <limits>

#include "ai_fixture.h"
#include "platform/character/ai_accuracy.h"

namespace platform::character::testing {
namespace {

using engine::Vector3;

TEST(AIAccuracyModel, ChanceFallsWithDistanceSpeedCoverAndCrouch) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float distance, speed;
        bool cover, crouch;
        float chance;
    } cases[] = {
        {0, 0, false, false, 0.55f},                           // point blank is the close chance, no better
        {5, 0, false, false, 0.55f},                           // the close range itself
        {17.5f, 0, false, false, 0.305f},                      // half way: half way between the chances
        {30, 0, false, false, 0.06f},                          // the far range
        {300, 0, false, false, 0.06f},                         // beyond it, still the far chance
        {5, 4, false, false, 0.55f / 1.6f},                    // running at 4 m/s
        {5, 8, false, false, 0.55f / 2.2f},                    // sprinting: harder still
        {5, -3, false, false, 0.55f},                          // a bad speed counts as standing
        {5, 0, true, false, 0.55f * 0.35f},                    // partly behind cover
        {5, 0, false, true, 0.55f * 0.6f},                     // crouching
        {17.5f, 4, true, true, 0.305f / 1.6f * 0.35f * 0.6f},  // everything at once multiplies
        {nan, 0, false, false, 0.0f},                          // no distance: no hit
        {5, nan, false, false, 0.55f},                         // no speed: standing
    };
    const AIAccuracy accuracy;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.distance << " m, " << c.speed << " m/s, cover " << c.cover << ", crouch " << c.crouch);
        ShotConditions conditions{c.distance, c.speed, c.cover, c.crouch};
        EXPECT_NEAR(HitChance(accuracy, conditions), c.chance, 1e-5f);
    }
}

TEST(AIAccuracyModel, BadTuningStaysAChance) {
    AIAccuracy a;
    a.closeHitChance = 3.0f;
    a.farHitChance = -1.0f;
    a.coverFactor = std::numeric_limits<float>::infinity();
    EXPECT_FLOAT_EQ(HitChance(a, {2, 0, false, false}), 1.0f);
    EXPECT_FLOAT_EQ(HitChance(a, {200, 0, false, false}), 0.0f);
    EXPECT_FLOAT_EQ(HitChance(a, {2, 0, true, false}), 0.0f);
    a = AIAccuracy{};
    a.closeRange = 40.0f;  // past the far range: everything inside is close, beyond it far
    a.farRange = 10.0f;
    EXPECT_FLOAT_EQ(HitChance(a, {20, 0, false, false}), a.closeHitChance);
    EXPECT_FLOAT_EQ(HitChance(a, {50, 0, false, false}), a.farHitChance);
}

TEST(AIAccuracyModel, AMissPassesTheBodyByAClearMargin) {
    const Vector3 origin{0, 1.4f, 0};
    const Vector3 target{3, 1.2f, 20};
    for (float r1 : {0.0f, 0.24f, 0.49f, 0.5f, 0.75f, 1.0f})
        for (float r2 : {0.0f, 0.5f, 1.0f}) {
            const Vector3 miss = MissPoint(origin, target, r1, r2);
            const Vector3 off = miss - target;
            const float sideways = Vector3{off.x, 0, off.z}.magnitude();
            EXPECT_GE(sideways, 0.6f - 1e-4f) << r1 << " " << r2;
            EXPECT_LE(sideways, 1.5f + 1e-4f) << r1 << " " << r2;
            EXPECT_LE(std::fabs(off.y), 0.4f + 1e-4f);
        }
}

class FairFireScene : public AIScene {
protected:
    // An officer at the origin facing the target ahead, standing its ground and firing without
    // pauses, with a pistol that fires at FIRERATE.
    Shooter* Officer(float fireRate, float reactionTime) {
        Shooter* ai = MakeAI<Shooter>({0, 0, 0}, true, [reactionTime](Shooter& s) {
            s.wander = false;
            s.lockMovement = true;
            s.attackDistance = 15;
            s.minTimeShooting = s.maxTimeShooting = 100.0f;
            s.minShotWaiting = s.maxShotWaiting = 0.0f;
            s.reactionTime = reactionTime;
        });
        runtime->BeginBatch();
        auto* gun = BuildGun<ShooterWeapon<engine::Behaviour>>(WeaponHand(ai->gameObject()), GunKind::Pistol);
        gun->fireRate = fireRate;
        gun->clipSize = gun->ammo = 500;  // no reloads to count around
        ai->shooterManager = ai->gameObject().AddComponent<AIShooterManager>();
        runtime->EndBatch();
        return ai;
    }
};

TEST_F(FairFireScene, NoRoundBeforeTheReactionTimeHasPassedInSight) {
    for (float reaction : {0.3f, 1.5f}) {
        SCOPED_TRACE(reaction);
        Bake();
        Shooter* officer = Officer(4.0f, reaction);
        HitCounter* player = Target({0, 0, 8});
        ASSERT_TRUE(StepUntil([&] { return officer->currentState == AIState::Attack; }, 50 * 3));
        int steps = 0;
        ASSERT_TRUE(StepUntil(
            [&] {
                ++steps;
                return officer->shooterManager->shotsFired > 0;
            },
            50 * 5));
        const float waited = static_cast<float>(steps) * kFrameSeconds;
        EXPECT_GE(waited, reaction - 0.05f);
        EXPECT_LE(waited, reaction + 0.8f);  // and not much later: the aim pose takes a moment
        engine::Destroy(&officer->gameObject());
        engine::Destroy(&player->gameObject());
        Steps(1);
    }
}

TEST_F(FairFireScene, RoundsLeaveAtTheGunsFireRate) {
    for (float rate : {1.0f, 3.0f}) {
        SCOPED_TRACE(rate);
        Bake();
        Shooter* officer = Officer(rate, 0.0f);
        HitCounter* player = Target({0, 0, 8});
        ASSERT_TRUE(StepUntil([&] { return officer->shooterManager->shotsFired > 0; }, 50 * 5));
        const int first = officer->shooterManager->shotsFired;
        Seconds(4);
        EXPECT_NEAR(officer->shooterManager->shotsFired - first, 4 * rate, 1.0f);
        engine::Destroy(&officer->gameObject());
        engine::Destroy(&player->gameObject());
        Steps(1);
    }
}

// A certain hit lands every round; a chance of 0 sends every round past her. Behind a wall to her
// hips she is in cover, which a cover factor of 0 makes safe, though the officer still fires.
TEST_F(FairFireScene, TheChanceDecidesWhereRealRoundsGo) {
    struct Case {
        float chance, coverFactor;
        bool wall;
        bool allHit;
    } cases[] = {{1, 1, false, true}, {0, 1, false, false}, {1, 0, true, false}, {1, 1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "chance " << c.chance << " cover factor " << c.coverFactor << " wall " << c.wall);
        Bake();
        Shooter* officer = Officer(4.0f, 0.0f);
        officer->accuracy.closeHitChance = officer->accuracy.farHitChance = c.chance;
        officer->accuracy.coverFactor = c.coverFactor;
        HitCounter* player = Target({0, 0, 8});
        engine::GameObject* wall = c.wall ? Box("Wall", {0, 0.5f, 6.5f}, {3, 1.0f, 0.3f}) : nullptr;
        ASSERT_TRUE(StepUntil([&] { return officer->shooterManager->shotsFired >= 6; }, 50 * 10));
        const int fired = officer->shooterManager->shotsFired;
        if (c.allHit) EXPECT_GE(player->hits, fired - 1);  // the last round may still be in flight
        else EXPECT_EQ(player->hits, 0);
        EXPECT_EQ(officer->roundsAimedAtTarget + officer->roundsAimedPast, fired);
        engine::Destroy(&officer->gameObject());
        engine::Destroy(&player->gameObject());
        if (wall) engine::Destroy(wall);
        Steps(1);
    }
}

}  // namespace
}  // namespace platform::character::testing
