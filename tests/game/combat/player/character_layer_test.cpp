// The game's layers in the character chain: motor (crouch head room, turning, fall damage,
// stamina, lock-on), health, animator and controller.

#include <cmath>
#include <vector>

#include "engine/math/quaternion.h"
#include "game/combat/player/lock_on_state.h"
#include "tests/game/combat/player/player_fixture.h"

namespace game::testing {
namespace {

// Stands in for the targeting layer's lock-on driver.
class FakeLockOn final : public engine::Behaviour, public LockOnState {
public:
    // Both answers start false, so lock-on is off until a test turns it on. hasTarget is reported
    // as set even while available is false; combining the two is left to the controller, and that
    // is what the tests check.
    bool available = false;
    bool hasTarget = false;
    bool IsAvailable() const override { return available; }
    bool HasTarget() const override { return hasTarget; }
};

class CharacterLayers : public PlayerScene {
protected:
    void SetUp() override { player = MakePlayer(); }
    // The player's transform sits at the feet, so this is the level from which the ceiling heights
    // below are measured.
    float FeetY() const { return player->transform().position().y; }
    krThirdPersonController* player = nullptr;
};

// ---- crouch head room ------------------------------------------------------------------------

TEST_F(CharacterLayers, StandingNeedsNoHeadRoomUnlessForced) {
    ASSERT_FALSE(player->isCrouching);
    // Low enough for the forced sweep of a standing capsule to reach it.
    engine::GameObject* ceiling = Box("Ceiling", {0, FeetY() + 1.6f, 0}, {4, 0.2f, 4});
    // The box is centred 1.6 m above the feet and 0.2 m thick, so its underside is at 1.5 m. The
    // same ceiling gives opposite answers, which leaves the force flag as the only difference
    // between the two calls.
    EXPECT_TRUE(player->CanExitCrouch(false)) << "a standing character has nothing to stand up from";
    EXPECT_FALSE(player->CanExitCrouch(true)) << "the forced check sweeps even while standing";
    // A blocked sweep leaves its hit in groundHit, so the collider there proves that this ceiling
    // was what stopped it.
    EXPECT_EQ(player->groundHit.collider, ceiling->GetComponent<engine::BoxCollider>());
}

struct HeadRoomCase {
    const char* what;
    float ceilingBottom;  // above the feet; 0 for no ceiling
    int layer;
    bool trigger;
    // Expected from both the plain and the forced check, since a crouched character is swept for
    // either way.
    bool canStand;
};

TEST_F(CharacterLayers, CrouchedSweepsForHeadRoomOnTheAutoCrouchLayers) {
    player->Crouch();
    Steps(2);
    // The cases rely on the character being crouched. Standing, the unforced check would pass even
    // under a low ceiling, as the test above shows.
    ASSERT_TRUE(player->isCrouching);
    ASSERT_FLOAT_EQ(player->colliderHeight, 0.9f);
    // The sweep: a sphere of 0.27 m from 0.15 m above the feet, 0.95 - 0.03 m up, so its top
    // reaches 0.15 + 0.92 + 0.27 = 1.34 m above the feet.
    const HeadRoomCase cases[] = {
        {"open sky", 0, 0, false, true},
        {"low ceiling", 1.1f, 0, false, false},
        {"ceiling just within the reach", 1.32f, 0, false, false},
        {"ceiling just beyond the reach", 1.37f, 0, false, true},
        {"ceiling on a layer the check ignores", 1.1f, pc::kTriggersLayer, false, true},
        {"a trigger volume overhead is no ceiling", 1.1f, 0, true, true},
    };
    for (const HeadRoomCase& c : cases) {
        SCOPED_TRACE(c.what);
        engine::GameObject* ceiling = nullptr;
        if (c.ceilingBottom > 0) {
            // The box is placed by its centre and is 0.2 m thick, so half of that is added to put
            // its underside at ceilingBottom. An underside at 1.32 m is 0.02 m inside the 1.34 m
            // reach, and one at 1.37 m is 0.03 m beyond it.
            ceiling = Box("Ceiling", {0, FeetY() + c.ceilingBottom + 0.1f, 0}, {4, 0.2f, 4});
            ceiling->set_layer(c.layer);
            ceiling->GetComponent<engine::BoxCollider>()->set_isTrigger(c.trigger);
        }
        // Clears the hit, so that one left by an earlier case or by the ground cannot be mistaken
        // for the ceiling.
        player->groundHit = {};
        EXPECT_EQ(player->CanExitCrouch(false), c.canStand);
        EXPECT_EQ(player->CanExitCrouch(true), c.canStand);
        if (!c.canStand) {
            EXPECT_EQ(player->groundHit.collider, ceiling->GetComponent<engine::BoxCollider>());
        }
        if (ceiling) {
            // The old ceiling has to be gone before the next case, or it would still block the
            // sweep under the open sky or a higher box.
            engine::Destroy(ceiling);
            Steps(1);
        }
        // Asking must not stand the character up; if it did, the next case would test the standing
        // path instead.
        ASSERT_TRUE(player->isCrouching);
    }
}

// ---- turning ---------------------------------------------------------------------------------

TEST_F(CharacterLayers, RotateToDirectionTurnsAtOnceKeepingPitchAndRoll) {
    struct Case {
        engine::Vector3 direction;
        float yaw;
    };
    // The yaw comes from x and z alone, counted from +z towards +x: (1, 0, 0) gives 90, and (-1,
    // 5, -1) gives 225 whatever its y. The zero vector and straight up have no horizontal part, so
    // the starting yaw of 30 stays.
    for (const Case& c : {Case{{1, 0, 0}, 90}, Case{{0, 0, -1}, 180}, Case{{-1, 5, -1}, 225}, Case{{0, 0, 0}, 30},
                          Case{{0, 1, 0}, 30}}) {
        SCOPED_TRACE(::testing::Message()
                     << "direction " << c.direction.x << "," << c.direction.y << "," << c.direction.z);
        // Pitch and roll start away from 0, so a turn that rebuilt the rotation from the yaw alone
        // would lose the 10 and the 5 and fail.
        player->transform().set_rotation(engine::Quaternion::Euler(10, 30, 5));
        player->RotateToDirection(c.direction, false);  // not asked to be immediate: it still is
        const engine::Vector3 e = player->transform().eulerAngles();
        EXPECT_NEAR(e.x, 10, 0.01f);
        EXPECT_NEAR(e.y, c.yaw, 0.01f);
        EXPECT_NEAR(e.z, 5, 0.01f);
    }
}

TEST_F(CharacterLayers, RotateToDirectionDoesNothingWhileTheBodyIsNotFree) {
    struct Case {
        const char* what;
        // The body turns when it is in no custom action, not ragdolled and not sliding, and is
        // either on the ground or allowed to turn in the air by jumpAndRotate.
        bool customAction, ragdolled, sliding, grounded, jumpAndRotate;
        bool turns;
    };
    // The custom action, ragdoll and sliding rows set both grounded and jumpAndRotate, so the
    // named flag alone can be what stops the turn.
    const Case cases[] = {
        {"free on the ground", false, false, false, true, false, true},
        {"airborne turning in the air", false, false, false, false, true, true},
        {"custom action", true, false, false, true, true, false},
        {"ragdolled", false, true, false, true, true, false},
        {"sliding", false, false, true, true, true, false},
        {"airborne without jumpAndRotate", false, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // From a yaw of 0, a turn to +x reads 90 and a refused one 0. The five flags are written
        // anew for each case, so none leaks into the next.
        player->transform().set_rotation(engine::Quaternion::identity());
        player->customAction = c.customAction;
        player->ragdolled = c.ragdolled;
        player->isSliding = c.sliding;
        player->isGrounded = c.grounded;
        player->jumpAndRotate = c.jumpAndRotate;
        player->RotateToDirection(engine::Vector3{1, 0, 0}, true);
        EXPECT_NEAR(player->transform().eulerAngles().y, c.turns ? 90.0f : 0.0f, 0.01f);
    }
}

// ---- fall damage -----------------------------------------------------------------------------

TEST_F(CharacterLayers, FallDamageIsTheTruncatedExcessTimesTheFactorWithoutAReaction) {
    struct Case {
        const char* what;
        float fallHeight;  // heightReached above the current feet
        float verticalVelocity;
        float fallDamage;
        bool customAction;
        float minHeight, minVerticalVelocity;
        int damage;  // -1: no damage taken at all
    };
    // Damage is the excess over minHeight times fallDamage, cut to a whole number at the end: 8.3
    // - 5 = 3.3, times 2.5 is 8.25, so 8. Truncating first would give 3 x 2.5 = 7.5 and then 7. An
    // excess of 0.9 is still a hit, of 0 points, while an excess of exactly 0 is no hit.
    const Case cases[] = {
        {"five metres beyond the minimum", 10, -20, 1, false, 5, -10, 5},
        {"factor applied, then truncated", 8.3f, -20, 2.5f, false, 5, -10, 8},
        {"less than a point is a hit of 0", 5.9f, -20, 1, false, 5, -10, 0},
        {"velocity exactly at the minimum still counts", 10, -10, 1, false, 5, -10, 5},
        {"too slow", 10, -9.5f, 1, false, 5, -10, -1},
        {"no minimum height: check off", 10, -20, 1, false, 0, -10, -1},
        {"in a custom action", 10, -20, 1, true, 5, -10, -1},
        {"fall damage factor 0", 10, -20, 0, false, 5, -10, -1},
        {"excess exactly 0", 5, -20, 1, false, 5, -10, -1},
        {"short of the minimum", 3, -20, 1, false, 5, -10, -1},
    };
    std::vector<pc::Damage> taken;
    // Health stays at 100 both after a hit of 0 and after no hit, so the damage is recorded
    // through the event to tell the two apart.
    player->onReceiveDamage.Add([&](const pc::Damage& d) { taken.push_back(d); });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->ResetHealth();
        taken.clear();
        player->transform().set_position({0, 2, 0});  // an exact height, so the excess is exact
        // heightReached is a world height and not a distance, so the feet's 2 m are added: a fall
        // of 10 is set as 12.
        player->heightReached = 2 + c.fallHeight;
        player->verticalVelocity = c.verticalVelocity;
        player->fallDamage = c.fallDamage;
        player->customAction = c.customAction;
        // Called directly, with no step in between, so that gravity and the controller's own
        // update cannot change the values just set.
        player->HOXCheckFallDamage(c.minHeight, c.minVerticalVelocity);
        if (c.damage < 0) {
            EXPECT_TRUE(taken.empty());
            EXPECT_FLOAT_EQ(player->currentHealth, 100.0f);
            continue;
        }
        ASSERT_EQ(taken.size(), 1u);
        // Reached for a damage of 0 too: a fall of 5.9 m must deliver exactly one hit, even though
        // it costs no health.
        EXPECT_EQ(taken[0].damageValue, c.damage);
        EXPECT_TRUE(taken[0].ignoreReaction) << "a fall plays no hit reaction";
        EXPECT_FLOAT_EQ(player->currentHealth, 100.0f - static_cast<float>(c.damage));
    }
}

// ---- stamina, lock-on, speed records ---------------------------------------------------------

TEST_F(CharacterLayers, ResetStaminaFillsToTheMaximum) {
    // The maximum is changed first, so the refill has to read maxStamina as it stands now.
    player->maxStamina = 150;
    player->currentStamina = 3;
    player->ResetStamina();
    EXPECT_FLOAT_EQ(player->currentStamina, 150.0f);
}

TEST_F(CharacterLayers, LockOnIsNeverAvailableWithoutALockOnComponent) {
    // This player was made without a lock-on component, so both queries have to cope with a null
    // hoxLockOn and answer false.
    EXPECT_EQ(player->hoxLockOn(), nullptr);
    EXPECT_FALSE(player->IsLockOnAvailable());
    EXPECT_FALSE(player->IsLockOnHasTarget());
}

class LockOnLayers : public PlayerScene {
protected:
    // The fake goes in with the player's other components and is not added afterwards, because the
    // controller looks for its lock-on component when it starts.
    void SetUp() override {
        player = MakePlayer<krShooterMeleeInput, FakeLockOn>();
        lockOn = playerObject->GetComponent<FakeLockOn>();
    }
    krThirdPersonController* player = nullptr;
    FakeLockOn* lockOn = nullptr;
};

TEST_F(LockOnLayers, FollowTheLockOnComponentFoundAtStart) {
    // FakeLockOn has two base classes, so the cast picks its LockOnState side, the only one the
    // controller knows.
    ASSERT_EQ(player->hoxLockOn(), static_cast<LockOnState*>(lockOn));
    struct Case {
        bool available, hasTarget;
        bool expectAvailable, expectTarget;
    };
    // The second row is the telling one: the component claims a target while it is not available,
    // and the controller must still answer no.
    for (const Case& c : {Case{false, false, false, false}, Case{false, true, false, false},
                          Case{true, false, true, false}, Case{true, true, true, true}}) {
        SCOPED_TRACE(::testing::Message() << "available " << c.available << ", target " << c.hasTarget);
        lockOn->available = c.available;
        lockOn->hasTarget = c.hasTarget;
        EXPECT_EQ(player->IsLockOnAvailable(), c.expectAvailable);
        EXPECT_EQ(player->IsLockOnHasTarget(), c.expectTarget) << "a target only counts while lock-on is available";
    }
}

TEST_F(LockOnLayers, ALockOnComponentRemovedLaterIsNoLongerAsked) {
    // Both answers are true before the component goes, so a controller that still asked it would
    // show up as a wrong yes.
    lockOn->available = lockOn->hasTarget = true;
    engine::Destroy(lockOn);
    Steps(2);
    ASSERT_EQ(playerObject->GetComponent<FakeLockOn>(), nullptr);
    // A stale pointer could crash or could answer true. Turning a true answer into an exit with
    // code 1 lets one check cover both.
    EXPECT_SURVIVES({
        if (player->IsLockOnAvailable() || player->IsLockOnHasTarget()) std::exit(1);
    });
}

// The numbers 1 to 7 are all different, so two mixed-up fields would show. The remembered defaults
// are ten times their speeds, 40 against a walk speed of 4, so a default carried over from the
// source stands out as well.
TEST(MotorExtension, DeepCopyMovementSpeedCopiesTheSettingsButNotTheRememberedDefaults) {
    pc::MovementSpeed source;
    source.movementSmooth = 1;
    source.animationSmooth = 2;
    source.rotationSpeed = 3;
    source.walkByDefault = true;
    source.rotateWithCamera = true;
    source.walkSpeed = 4;
    source.runningSpeed = 5;
    source.sprintSpeed = 6;
    source.crouchSpeed = 7;
    source.defaultWalkSpeed = 40;
    source.defaultRunningSpeed = 50;
    source.defaultSprintSpeed = 60;
    source.defaultCrouchSpeed = 70;

    const pc::MovementSpeed copy = krThirdPersonMotorExtension::DeepCopyMovementSpeed(source);
    EXPECT_EQ(copy.movementSmooth, 1);
    EXPECT_EQ(copy.animationSmooth, 2);
    EXPECT_EQ(copy.rotationSpeed, 3);
    EXPECT_TRUE(copy.walkByDefault);
    EXPECT_TRUE(copy.rotateWithCamera);
    EXPECT_EQ(copy.walkSpeed, 4);
    EXPECT_EQ(copy.runningSpeed, 5);
    EXPECT_EQ(copy.sprintSpeed, 6);
    EXPECT_EQ(copy.crouchSpeed, 7);
    // Compared with a newly made object and not with fixed numbers, so the test still holds if the
    // initial defaults change.
    const pc::MovementSpeed fresh;
    EXPECT_EQ(copy.defaultWalkSpeed, fresh.defaultWalkSpeed);
    EXPECT_EQ(copy.defaultRunningSpeed, fresh.defaultRunningSpeed);
    EXPECT_EQ(copy.defaultSprintSpeed, fresh.defaultSprintSpeed);
    EXPECT_EQ(copy.defaultCrouchSpeed, fresh.defaultCrouchSpeed);
}

// ---- health ----------------------------------------------------------------------------------

TEST_F(CharacterLayers, ChangeMaxHealthAnnouncesTheChangeOnceAfterItHappened) {
    struct Call {
        float value;
        int maxHealthSeen;
    };
    std::vector<Call> calls;
    // The listener reads maxHealth while it is being called, so the recorded number shows whether
    // the change came before or after the announcement.
    player->onChangeMaxHealth.Add([&](float v) { calls.push_back({v, player->maxHealth}); });
    player->ChangeMaxHealth(25);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FLOAT_EQ(calls[0].value, 25.0f) << "the change, not the new maximum";
    EXPECT_EQ(calls[0].maxHealthSeen, 125);

    calls.clear();
    // From 125, a change of -500 would give -375, and the floor makes it 1. Listeners still hear
    // the -500 that was asked for, not the 124 points actually lost.
    player->ChangeMaxHealth(-500);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FLOAT_EQ(calls[0].value, -500.0f);
    EXPECT_EQ(calls[0].maxHealthSeen, 1) << "the floor of 1 is applied before listeners hear of it";
}

// ---- animator --------------------------------------------------------------------------------

TEST_F(CharacterLayers, ResetInputAnimatorParametersPutsTheCharacterAtRestOnTheGround) {
    engine::Animator* a = player->animator.Get();
    ASSERT_NE(a, nullptr);
    // The parameters start opposite to their resting values, so the reset has to write each one.
    // IsGrounded goes the other way from the other flags because rest means standing on the
    // ground.
    for (const char* b : {"IsSprinting", "IsSliding", "IsCrouching"}) a->SetBool(b, true);
    a->SetBool("IsGrounded", false);
    for (const char* f : {"GroundDistance", "InputHorizontal", "InputVertical", "InputMagnitude"}) a->SetFloat(f, 0.7f);

    // The values are read back without a step in between, so they are the ones the reset wrote and
    // not those of a later frame's update.
    player->ResetInputAnimatorParameters();
    for (const char* b : {"IsSprinting", "IsSliding", "IsCrouching"}) EXPECT_FALSE(a->GetBool(b)) << b;
    EXPECT_TRUE(a->GetBool("IsGrounded"));
    for (const char* f : {"GroundDistance", "InputHorizontal", "InputVertical", "InputMagnitude"})
        EXPECT_EQ(a->GetFloat(f), 0.0f) << f;
}

TEST_F(CharacterLayers, DeadAnimationOnlyPlaysForTheDead) {
    engine::Animator* a = player->animator.Get();
    player->DeadAnimation();
    EXPECT_FALSE(player->deadAnimationPlayed);
    EXPECT_FALSE(a->GetBool("IsDead"));

    // The flag is set by hand and not through damage, so DeadAnimation itself has to be what
    // changes the two values checked below.
    player->isDead = true;
    player->DeadAnimation();
    EXPECT_TRUE(player->deadAnimationPlayed);
    EXPECT_TRUE(a->GetBool("IsDead"));
}

TEST_F(CharacterLayers, TheAnimatorStateListenerListensOnceStartedAndAfterReEnabling) {
    ASSERT_NE(player->animatorStateInfos, nullptr);
    EXPECT_TRUE(player->animatorStateInfos->isListening) << "a fresh player's state queries must answer";
    player->set_enabled(false);
    Steps(1);
    EXPECT_FALSE(player->animatorStateInfos->isListening);
    // Disabling stopped the listener, so enabling has to start it again; listening only from the
    // first start would leave it deaf after one disable.
    player->set_enabled(true);
    Steps(1);
    EXPECT_TRUE(player->animatorStateInfos->isListening);
}

// ---- controller gravity lock -----------------------------------------------------------------

TEST_F(CharacterLayers, LockingGravityStopsTheBodyAndTheFallAnimation) {
    struct Case {
        const char* what;
        // A plain function pointer, so the lambdas in the table cannot capture and get the
        // controller as their argument.
        void (*apply)(krThirdPersonController&);
        bool locked;
    };
    const Case cases[] = {
        {"SetLockGravity(true)", [](krThirdPersonController& c) { c.SetLockGravity(true); }, true},
        {"SetLockGravity(false)", [](krThirdPersonController& c) { c.SetLockGravity(false); }, false},
        {"DisableGravity", [](krThirdPersonController& c) { c.DisableGravity(); }, true},
        {"EnableGravity", [](krThirdPersonController& c) { c.EnableGravity(); }, false},
    };
    engine::Rigidbody* body = player->_rigidbody;
    engine::Animator* a = player->animator.Get();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Gravity and IgnoreFalling both start opposite to the expected result, so a call that did
        // nothing would fail. For a locking call, gravity starts on and IgnoreFalling off.
        body->set_useGravity(c.locked);
        a->SetBool("IgnoreFalling", !c.locked);
        body->set_velocity({2, -3, 1});
        c.apply(*player);
        EXPECT_EQ(player->LockGravity(), c.locked);
        EXPECT_EQ(body->useGravity(), !c.locked);
        EXPECT_EQ(a->GetBool("IgnoreFalling"), c.locked);
        EXPECT_EQ(player->IgnoreFalling(), c.locked);
        // Only locking promises to stop the body, so the velocity after an unlocking call is left
        // unchecked.
        if (c.locked) {
            const engine::Vector3 v = body->velocity();
            EXPECT_EQ(v.sqrMagnitude(), 0.0f);
        }
    }
}

TEST_F(CharacterLayers, AGravityLockedCharacterHangsWhereItIs) {
    player->_rigidbody->set_position({0, 3, 0});
    // The body is already falling when gravity is turned off. If the 4 m/s were kept, 25 steps of
    // 0.02 s would carry it 2 m down, so staying at 3 m shows that the speed was cleared too.
    player->_rigidbody->set_velocity({0, -4, 0});
    player->DisableGravity();
    Steps(25);
    EXPECT_NEAR(player->transform().position().y, 3.0f, 0.01f);
    player->EnableGravity();
    // Under ordinary gravity a fall of 3 m takes about 0.8 s, well within the 1.2 s that 60 steps
    // last.
    Steps(60);
    EXPECT_LT(player->transform().position().y, 0.1f);
    EXPECT_TRUE(player->isGrounded);
}

}  // namespace
}  // namespace game::testing
