/*
 * Drives a character through walking, sprinting, jumping, rolling, crouching and locked movement
 * on simulated ground. Each test starts from a character already standing, issues requests such as
 * Jump or Sprint, lets steps of 0.02 s run, and then compares state flags, stamina, speed and
 * position. Requests persist between steps, so a test that reuses the character releases the old
 * input or sprint before it asks for the next.
 */
#include "tests/platform/character/core/character_fixture.h"

namespace platform::character::testing {
namespace {

class MotorTest : public CharacterScene {
protected:
    // The tests take a grounded start for granted; the fatal assertion ends a test here if 0.4 s
    // was not enough to settle.
    void SetUp() override {
        player = MakeCharacter({0, 0, 0});
        Steps(20);  // settle on the ground
        ASSERT_TRUE(player->isGrounded);
    }
    Character* player = nullptr;
};

struct SpeedCase {
    const char* name;
    bool walkByDefault;
    bool sprint;
    float expectedSpeed;
};

TEST_F(MotorTest, MovesAtTheSpeedOfItsGait) {
    const SpeedCase cases[] = {{"walk", true, false, 2.0f}, {"run", false, false, 4.0f}, {"sprint", false, true, 6.0f}};
    for (const SpeedCase& c : cases) {
        SCOPED_TRACE(c.name);
        player->freeSpeed.walkByDefault = c.walkByDefault;
        // Refilled for each gait, so that what one case spent cannot hold back the next.
        player->currentStamina = player->maxStamina;
        player->SetMoveInput({0, 0, 1});
        player->Sprint(c.sprint);
        Steps(30);
        const float z0 = player->transform().position().z;
        Steps(25);
        // The first 30 steps get her up to speed; only the next 25, which last 0.5 s, are
        // measured. At a walk of 2 m/s that is 1 m.
        const float speed = (player->transform().position().z - z0) / 0.5f;
        EXPECT_NEAR(speed, c.expectedSpeed, 0.3f);
        EXPECT_EQ(player->isSprinting, c.sprint);
        if (c.sprint) {
            // Sprinting costs about 30 stamina a second, so the 55 steps (1.1 s) use about 33.
            EXPECT_LT(player->currentStamina, player->maxStamina - 20);
        }
        player->Sprint(false);
        player->SetMoveInput({});
        Steps(30);
        EXPECT_LT(HorizontalSpeed(*player), 0.1f);
    }
}

TEST_F(MotorTest, SprintNeedsStaminaAndEndsWhenItRunsOut) {
    player->SetMoveInput({0, 0, 1});
    player->currentStamina = 0;
    player->Sprint(true);
    Steps(30);
    EXPECT_FALSE(player->isSprinting);
    // A refused sprint falls back to the run speed instead of stopping her.
    EXPECT_NEAR(HorizontalSpeed(*player), 4.0f, 0.3f);

    player->Sprint(false);
    player->currentStamina = 3;  // a tenth of a second of sprint
    player->Sprint(true);
    // One step costs about 0.6 of the 3 points, so she still sprints here; the ten steps after it
    // are enough to empty the rest.
    Steps(1);
    EXPECT_TRUE(player->isSprinting);
    Steps(10);
    EXPECT_FALSE(player->isSprinting);
    EXPECT_FLOAT_EQ(player->currentStamina, 0.0f);
    // Recovery waits out the delay, then refills.
    Steps(100);
    EXPECT_GT(player->currentStamina, 0.0f);
    EXPECT_FALSE(player->isSprinting) << "an emptied sprint is asked for again, not resumed";
}

TEST_F(MotorTest, JumpLandsOnceWithTheFallIntact) {
    int landings = 0;
    float reachedAtLanding = -1, velocityAtLanding = 0;
    player->onLanded.Add([&] {
        // Both values are taken inside the handler because they describe the fall just ended. Once
        // she stands, heightReached follows her position again, as the last check shows.
        ++landings;
        reachedAtLanding = player->heightReached;
        velocityAtLanding = player->verticalVelocity;
    });
    const float stamina = player->currentStamina;
    player->Jump();
    float peak = 0;
    ASSERT_TRUE(StepUntil(
        [&] {
            peak = std::max(peak, player->transform().position().y);
            return landings > 0;
        },
        150));
    EXPECT_GT(peak, 0.6f);
    EXPECT_NEAR(reachedAtLanding, peak, 0.05f);
    EXPECT_LT(velocityAtLanding, -1.0f);
    // Exactly one jump is charged, and nothing has been recovered by the time she lands.
    EXPECT_FLOAT_EQ(player->currentStamina, stamina - player->jumpStamina);
    Steps(50);
    EXPECT_EQ(landings, 1);
    EXPECT_TRUE(player->isGrounded);
    EXPECT_NEAR(player->heightReached, player->transform().position().y, 1e-4f);
}

// With the ground check off (a jet pack carries her) she stays as grounded as she was set, however
// high she goes, and coming down onto the ground is no landing: no fall is measured.
TEST_F(MotorTest, WithTheGroundCheckOffSheStaysGroundedAndNoLandingIsReported) {
    int landings = 0;
    player->onLanded.Add([&] { ++landings; });
    player->groundCheck = false;
    player->customAction = true;  // the flight moves the body
    player->transform().set_position({0, 6, 0});
    Steps(10);
    EXPECT_TRUE(player->isGrounded);
    // The recorded height may lag the body by one step's fall, hence the wide tolerance.
    EXPECT_NEAR(player->heightReached, player->transform().position().y, 0.1f);  // where the step began
    ASSERT_TRUE(StepUntil([&] { return player->transform().position().y < 0.05f; }, 200));
    Steps(10);
    EXPECT_EQ(landings, 0);
    player->groundCheck = true;
    player->customAction = false;
    Steps(5);
    EXPECT_TRUE(player->isGrounded);
    EXPECT_EQ(landings, 0) << "standing on the ground the check finds her on is no landing either";
}

TEST_F(MotorTest, RollOnlyFromTheGround) {
    player->Jump();
    Steps(5);
    ASSERT_FALSE(player->isGrounded);
    // Read after the jump has taken its own cost, so that a change would be the refused roll's
    // doing.
    const float stamina = player->currentStamina;
    player->Roll();
    EXPECT_FALSE(player->isRolling);
    EXPECT_FLOAT_EQ(player->currentStamina, stamina);

    ASSERT_TRUE(StepUntil([&] { return player->isGrounded; }, 150));
    player->Roll();
    ASSERT_TRUE(player->isRolling);
    EXPECT_FALSE(player->CanRollAgain());
    Steps(10);
    EXPECT_NEAR(HorizontalSpeed(*player), player->rollSpeed, 0.5f);
    // The wait ends on whichever comes first, the chain window or the end of the roll; isRolling
    // then tells which it was.
    ASSERT_TRUE(StepUntil([&] { return player->CanRollAgain() || !player->isRolling; }, 60));
    EXPECT_TRUE(player->isRolling) << "the chain window opens before the roll ends";
}

TEST_F(MotorTest, StandsUpOnlyWithHeadRoom) {
    player->Crouch();
    Steps(3);
    ASSERT_TRUE(player->isCrouching);
    EXPECT_FLOAT_EQ(player->colliderHeight, 0.9f);
    // The centre sits at half the height (0.9 / 2 = 0.45), which keeps the capsule's bottom at her
    // feet when it shrinks.
    EXPECT_FLOAT_EQ(player->_capsuleCollider->center().y, 0.45f);

    engine::GameObject* ceiling = Box("Ceiling", {0, 1.4f, 0}, {4, 0.4f, 4});  // underside at 1.2 m
    Steps(2);
    // Crouch toggles, so this asks her to stand. The underside at 1.2 m clears the crouched 0.9 m
    // but not the standing 1.8 m, and the request is refused.
    player->Crouch();
    Steps(2);
    EXPECT_TRUE(player->isCrouching);
    player->Jump();
    Steps(2);
    EXPECT_FALSE(player->isJumping) << "no jump out of a crouch under a ceiling";

    engine::Destroy(ceiling);
    // The box must be gone before she asks again, or the head room would still be judged against
    // it.
    Steps(2);
    player->Crouch();
    Steps(2);
    EXPECT_FALSE(player->isCrouching);
    EXPECT_FLOAT_EQ(player->colliderHeight, 1.8f);
    EXPECT_FLOAT_EQ(player->_capsuleCollider->center().y, 0.9f);
}

TEST_F(MotorTest, LockedOrCustomActionDoesNotMove) {
    player->SetMoveInput({1, 0, 0});
    player->lockMovement = true;
    Steps(30);
    EXPECT_LT(HorizontalSpeed(*player), 0.05f);
    player->lockMovement = false;
    // The sideways input is still held and the lock is off, so customAction alone must keep her in
    // place.
    player->customAction = true;
    const engine::Vector3 before = player->transform().position();
    Steps(30);
    EXPECT_LT(engine::Vector3::Distance(before, player->transform().position()), 0.05f);
}

}  // namespace
}  // namespace platform::character::testing
