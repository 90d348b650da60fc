// The game's layers in the AI chains: the motor's root-motion rule and events, the shooter's
// rhythm, animator and aim permission, and the shooter manager's hand weapons.
#include <atomic>
#include <thread>
#include <vector>

#include "game/combat/ai/ai_chains.h"
#include "platform/character/ai/ai_fixture.h"

namespace game::testing {
namespace {

namespace pc = platform::character;
using engine::Vector3;

// Both helpers bake the scene themselves. Tests that call MakeAI directly have to bake first.
class AILayers : public pc::testing::AIScene {
protected:
    krAIMotor* Motor() {
        Bake();
        return MakeAI<krAIMotor>({0, 0, 0}, false);
    }
    // Returns a shooter that neither wanders nor looks for targets, so the test alone decides when
    // it aims.
    krControlAIShooter* ShooterAI(bool withGun) {
        Bake();
        auto* ai = MakeAI<krControlAIShooter>({0, 0, 0}, false, [](krControlAIShooter& s) {
            s.wander = false;
            s.detectionTags.clear();
        });
        // The gun goes into the hand before the manager is added, and both happen in one batch, so
        // the manager finds the weapon the first time it looks.
        runtime->BeginBatch();
        if (withGun) pc::BuildGun<krShooterWeapon>(pc::WeaponHand(ai->gameObject()), pc::GunKind::Pistol);
        ai->shooterManager = ai->gameObject().AddComponent<krAIShooterManager>();
        runtime->EndBatch();
        Steps(2);
        return ai;
    }
};

TEST_F(AILayers, AMovementInputUnderATenthHoldsTheRootPositionAgainstADriftingBody) {
    krAIMotor* m = Motor();
    // The motor gets a few steps to settle on the ground before the start position is taken, so
    // that settling is not counted as drift.
    Steps(5);
    ASSERT_TRUE(m->isGrounded);
    const Vector3 start = m->transform().position();
    m->input = {0, 0, 0.05f};
    m->_rigidbody->set_velocity({3, 0, 0});
    Steps(25);
    EXPECT_LT(Vector3::Distance(m->transform().position(), start), 0.07f);  // one physics step at most
    // The velocity has to be cancelled as well as the position held, or the body would push away
    // again on the next step.
    EXPECT_LT(m->_rigidbody->velocity().magnitude(), 1e-3f);
}

// The name becomes part of the gtest name, so it has to be unique and made of letters and digits.
struct SpeedCase {
    const char* name;
    bool strafing;
    bool crouching;
    float level;  // strafe magnitude when strafing, else the input's forward length
    float expected;
};

class SpeedTest : public AILayers, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SpeedTest, TheSpeedLevelPicksTheRecordsSpeed) {
    const SpeedCase& c = GetParam();
    krAIMotor* m = Motor();
    // The speeds all differ, so the value read at the end identifies the record and the field it
    // came from.
    m->freeSpeed.walkSpeed = 1, m->freeSpeed.runningSpeed = 3, m->freeSpeed.sprintSpeed = 5,
    m->freeSpeed.crouchSpeed = 0.7f;
    m->strafeSpeed.walkSpeed = 1.5f, m->strafeSpeed.runningSpeed = 2.5f, m->strafeSpeed.sprintSpeed = 3.5f;
    Steps(3);
    m->isStrafing = c.strafing;
    m->isCrouching = c.crouching;
    // While strafing, the level travels in strafeMagnitude and the input merely has to be
    // non-zero. When moving freely, the level is the input's own length.
    m->input = c.strafing ? Vector3{0.5f, 0, 0} : Vector3{0, 0, c.level};
    m->strafeMagnitude = c.strafing ? c.level : 0;
    m->moveDirection = {0, 0, 1};
    Steps(2);
    EXPECT_FLOAT_EQ(m->currentSpeed, c.expected);
}

// A strafe level of -0.7 runs, so its sign is ignored, and 0.4 walks. Free movement runs at
// exactly 1.0 and sprints only above it. Crouching wins over the level: 1.0 would give 3, but the
// crouch speed of 0.7 is expected.
INSTANTIATE_TEST_SUITE_P(Cases, SpeedTest,
                         ::testing::Values(SpeedCase{"StrafeBackwardsRuns", true, false, -0.7f, 2.5f},
                                           SpeedCase{"StrafeSlowWalks", true, false, 0.4f, 1.5f},
                                           SpeedCase{"FreeHalfWalks", false, false, 0.5f, 1.0f},
                                           SpeedCase{"FreeOneRuns", false, false, 1.0f, 3.0f},
                                           SpeedCase{"FreeAboveOneSprints", false, false, 1.2f, 5.0f},
                                           SpeedCase{"CrouchingAsksForTheCrouchSpeed", false, true, 1.0f, 0.7f}),
                         [](const ::testing::TestParamInfo<SpeedCase>& i) { return std::string(i.param.name); });

TEST_F(AILayers, TheMotorEventsFireEachFrameExceptOnTheRootMotionPathsThatStopEarly) {
    krAIMotor* m = Motor();
    int updates = 0, moves = 0, lates = 0;
    m->onUpdate.Add([&] { ++updates; });
    // This id is kept because the subscriber is removed later; the other two stay until the end.
    const auto moveId = m->onAnimatorMove.Add([&] { ++moves; });
    m->onLateUpdate.Add([&] { ++lates; });
    Steps(3);
    m->input = {0, 0, 0.5f};
    m->moveDirection = {0, 0, 1};
    // Calls made during setup are discarded, so ten steps must give exactly ten of each event.
    updates = moves = lates = 0;
    Steps(10);
    EXPECT_EQ(updates, 10);
    EXPECT_EQ(lates, 10);
    EXPECT_EQ(moves, 10);
    m->input = {0, 0, 0.05f};  // standing: stops early
    Steps(5);
    EXPECT_EQ(moves, 10);
    // The input is back above the threshold, so the lock alone has to stop the event this time.
    m->input = {0, 0, 0.5f};
    m->lockMovement = true;  // locked: stops early too
    Steps(5);
    EXPECT_EQ(moves, 10);
    // The lock is lifted before the subscriber goes, so the count can stay at 10 only because of
    // the removal.
    m->lockMovement = false;
    m->onAnimatorMove.Remove(moveId);
    Steps(5);
    EXPECT_EQ(moves, 10);
    // The update event also fired on the steps that stopped early: 10 + 5 + 5 + 5 = 25.
    EXPECT_EQ(updates, 25);
}

TEST(OnUpdateEventTest, SubscribersAddedAndRemovedFromManyThreadsAreAllAccountedFor) {
    OnUpdateEvent event;
    std::atomic<int> calls{0};
    const auto kept = event.Add([&] { calls.fetch_add(1); });
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            // Adding and removing in quick turns makes the threads collide on the subscriber list.
            // A lost update or a repeated id would upset the count taken afterwards.
            for (int i = 0; i < 300; ++i) {
                const auto id = event.Add([&] { calls.fetch_add(1); });
                event.Remove(id);
            }
            event.Add([&] { calls.fetch_add(1); });
        });
    for (std::thread& t : threads) t.join();
    // One subscriber was added before the threads started and each of the four threads leaves one
    // behind, giving 5.
    EXPECT_EQ(event.Count(), 5u);
    // Invoke runs after the threads have been joined, so this test covers concurrent adding and
    // removing but not invoking at the same time.
    event.Invoke();
    EXPECT_EQ(calls.load(), 5);
    event.Remove(kept);
    event.Remove(kept);  // unknown now: ignored
    EXPECT_EQ(event.Count(), 4u);
}

TEST_F(AILayers, ShootingFrequencyChangesSaveTheValuesBeforeTheLastChange) {
    krControlAIShooter* ai = ShooterAI(true);
    // Restoring does not ask whether anything was saved, so calling it before any change sets all
    // four values to 0.
    ai->RestoreShootingFrequency();  // nothing saved yet: the saved values start at 0
    EXPECT_EQ(ai->minTimeShooting, 0);
    EXPECT_EQ(ai->maxTimeShooting, 0);
    EXPECT_EQ(ai->minShotWaiting, 0);
    EXPECT_EQ(ai->maxShotWaiting, 0);

    ai->ChangeShootingFrequency(1, 2, 3, 4);
    // Only one earlier set is kept: the first change saves the zeros, this one overwrites them
    // with 1, 2, 3, 4, and restoring brings those back.
    ai->ChangeShootingFrequency(5, 6, 7, 8);
    EXPECT_EQ(ai->minTimeShooting, 5);
    ai->RestoreShootingFrequency();
    EXPECT_EQ(ai->minTimeShooting, 1);
    EXPECT_EQ(ai->maxTimeShooting, 2);
    EXPECT_EQ(ai->minShotWaiting, 3);
    EXPECT_EQ(ai->maxShotWaiting, 4);
}

TEST_F(AILayers, WithoutAGunAimingStaysOffAndTheArmsLayerDriftsToZero) {
    krControlAIShooter* ai = ShooterAI(false);
    // A negative index would mean the animator has no such layer, and the weight read at the end
    // would say nothing.
    ASSERT_GE(ai->onlyArmsLayer, 0);
    // The weight and the aim flag start at the wrong end, so the shooter has to bring both down
    // itself.
    ai->onlyArmsLayerWeight = 1;
    ai->aimEnable = true;
    for (int i = 0; i < 60; ++i) {
        // Aiming is requested again before each step, so it stays off for lack of a gun and not
        // for lack of a request.
        ai->isAiming = true;
        Steps(1);
    }
    engine::Animator* a = ai->animator.Get();
    EXPECT_FALSE(a->GetBool("IsAiming"));
    EXPECT_FALSE(a->GetBool("CanAim"));
    EXPECT_FALSE(ai->aimEnable);
    EXPECT_FALSE(ai->IsReloading);
    EXPECT_LT(ai->onlyArmsLayerWeight, 0.01f);
    EXPECT_LT(a->GetLayerWeight(ai->onlyArmsLayer), 0.01f);
}

TEST_F(AILayers, WithAGunTheAimComesUpOnceTheAimPoseHasPlayedHalfway) {
    krControlAIShooter* ai = ShooterAI(true);
    int enabled = 0;
    ai->shooterManager->onEnableAim.Add([&](pc::IShooterWeapon&) { ++enabled; });
    ai->isStrafing = true;
    // The aim point lies 5 units ahead at about chest height, so a wide turn plays no part in the
    // result.
    ai->aimTargetPoint = ai->transform().position() + Vector3{0, 1.2f, 5};
    engine::Animator* a = ai->animator.Get();
    bool sawAimingBeforeEnable = false;
    for (int i = 0; i < 60 && !ai->aimEnable; ++i) {
        ai->isAiming = true;
        // Permission is checked before the step, so that the step works with a current answer.
        ai->CheckCanAiming();
        Steps(1);
        // Remembers whether there was a step in which the animator was already aiming while the
        // gun was not yet up.
        sawAimingBeforeEnable |= a->GetBool("IsAiming") && !ai->aimEnable;
    }
    EXPECT_TRUE(sawAimingBeforeEnable);  // the pose plays before the gun counts as up
    EXPECT_TRUE(ai->aimEnable);
    EXPECT_EQ(enabled, 1);
    EXPECT_TRUE(a->GetBool("CanAim"));
    EXPECT_EQ(a->GetInteger("Shot_ID"), 1);
    // Lowering the gun waits for no pose: a single step has to clear both the flag and the
    // animator's state.
    ai->isAiming = false;
    Steps(1);
    EXPECT_FALSE(ai->aimEnable);
    EXPECT_FALSE(a->GetBool("IsAiming"));
}

// The first five flags are the inputs. Strafing or the debug lock is needed to aim, while ragdoll,
// custom action and reloading each refuse it.
struct AimCase {
    const char* name;
    bool ragdolled, strafing, debugLock, customAction, reloading;
    bool canAim;
};

class AimTest : public AILayers, public ::testing::WithParamInterface<AimCase> {};

TEST_P(AimTest, AimPermission) {
    const AimCase& c = GetParam();
    krControlAIShooter* ai = ShooterAI(true);
    ai->ragdolled = c.ragdolled;
    ai->isStrafing = c.strafing;
    ai->lockAimDebug = c.debugLock;
    ai->customAction = c.customAction;
    ai->IsReloading = c.reloading;
    ai->isAiming = true;
    ai->aimTargetPoint = ai->transform().position() + Vector3{0, 3, -6};  // behind and above
    // Called directly with no step before the checks, so no other update can alter the flags set
    // above.
    ai->CheckCanAiming();
    EXPECT_EQ(ai->canAiming, c.canAim);
    // Only a permitted aim turns the body; a wide angle never withdraws the permission.
    const float turned = Vector3::Angle(ai->transform().forward(), Vector3::forward());
    if (c.canAim) EXPECT_GT(turned, 1.0f);
    else EXPECT_LT(turned, 0.01f);
}

// In the last three cases strafing is on, so aiming would be allowed if it were not for the one
// flag being tested.
INSTANTIATE_TEST_SUITE_P(
    Cases, AimTest,
    ::testing::Values(AimCase{"StrafingMayAimAtAWideAngle", false, true, false, false, false, true},
                      AimCase{"DebugLockMayAimWithoutStrafing", false, false, true, false, false, true},
                      AimCase{"NotStrafing", false, false, false, false, false, false},
                      AimCase{"Ragdolled", true, true, false, false, false, false},
                      AimCase{"InACustomAction", false, true, false, true, false, false},
                      AimCase{"Reloading", false, true, false, false, true, false}),
    [](const ::testing::TestParamInfo<AimCase>& i) { return std::string(i.param.name); });

TEST_F(AILayers, TheShooterManagerTakesTheHandWeaponsAndItsOwnTagOnce) {
    Bake();
    auto* ai = MakeAI<krControlAIShooter>({0, 0, 0}, false, [](krControlAIShooter& s) { s.wander = false; });
    runtime->BeginBatch();
    engine::Animator* a = ai->animator.Get();
    // The guns hang directly from the hand bones, one on each side, so the manager must tell them
    // apart by the hand they are in.
    auto* right = pc::BuildGun<krShooterWeapon>(*a->GetBoneTransform(engine::HumanBodyBones::RightHand),
                                                pc::GunKind::Pistol);
    auto* left = pc::BuildGun<krShooterWeapon>(*a->GetBoneTransform(engine::HumanBodyBones::LeftHand),
                                               pc::GunKind::Rifle);
    auto* manager = ai->gameObject().AddComponent<krAIShooterManager>();
    runtime->EndBatch();
    Steps(1);
    EXPECT_EQ(manager->RightWeapon(), right);
    EXPECT_EQ(manager->LeftWeapon(), left);
    EXPECT_EQ(manager->GetUpperBodyID(), 1);
    // The manager has already initialised itself, as the weapons found above show. Running Init
    // again must not add the owner's tag a second time.
    manager->Init();
    EXPECT_EQ(std::count(manager->ignoreTags.begin(), manager->ignoreTags.end(), "Enemy"), 1);

    // Guns leave the hands: the next Init clears them.
    engine::Destroy(&right->gameObject());
    engine::Destroy(&left->gameObject());
    // The step lets the destroyed guns leave the hierarchy before Init searches the hands again.
    Steps(1);
    manager->Init();
    EXPECT_EQ(manager->RightWeapon(), nullptr);
    EXPECT_EQ(manager->LeftWeapon(), nullptr);
    // Empty hands give shot id 0, whereas the pistol in the aiming test gives 1.
    EXPECT_EQ(manager->GetShotID(), 0);
    EXPECT_EQ(manager->ignoreTags.size(), 1u);
}

TEST_F(AILayers, TheControlLayerTakesTheRagdollAndAnswersForThePackage) {
    Bake();
    // The two masks use different bits, 512 and 8, so getters that were swapped would be noticed.
    auto* ai = MakeAI<krControlAI>({0, 0, 0}, true, [](krControlAI& c) {
        c.detectionLayer = 1 << 9;
        c.obstacleLayer = 1 << 3;
    });
    // The ragdoll is added after the AI and not handed to it, so the AI has to find it on its own
    // object.
    auto* ragdoll = ai->gameObject().AddComponent<pc::Ragdoll>();
    Steps(2);
    EXPECT_EQ(ai->ragdoll.Get(), ragdoll);
    EXPECT_FALSE(ai->IsRagdolled());
    EXPECT_EQ(ai->GetDetectionLayerMask(), 1 << 9);
    EXPECT_EQ(ai->GetObstacleLayerMask(), 1 << 3);
    EXPECT_EQ(ai->GetDetectionTags(), std::vector<std::string>{"Player"});
    ai->SetUseNavMeshAgent(false);
    Steps(1);
    EXPECT_FALSE(ai->navMeshAgent->enabled());
    // No step follows, so IsRagdolled has to report the change at once.
    ragdoll->ActivateRagdoll();
    EXPECT_TRUE(ai->IsRagdolled());
}

TEST_F(AILayers, EveryLayerRegistersItsNames) {
    // Fields are looked up by their string names, so renaming one in its registration without
    // updating the users of that name fails here.
    const engine::TypeInfo& motor = engine::TypeOf<krAIMotor>();
    for (const char* f : {"onUpdate", "onAnimatorMove", "onLateUpdate", "isStrafing", "strafeMagnitude"})
        EXPECT_NE(motor.FindField(f), nullptr) << f;
    // The shooter is also asked for names used above on the plain control layer, such as ragdoll
    // and SetUseNavMeshAgent, so a lookup on it has to cover those as well.
    const engine::TypeInfo& shooter = engine::TypeOf<krControlAIShooter>();
    for (const char* f : {"oldMinTimeShooting", "oldMaxShotWaiting", "debugMode", "ragdoll", "canAiming",
                          "onlyArmsLayerWeight", "IsReloading"})
        EXPECT_NE(shooter.FindField(f), nullptr) << f;
    // The second argument is the number of parameters, so changing an operation's signature breaks
    // the lookup even if the name stays the same.
    EXPECT_NE(shooter.FindOperation("ChangeShootingFrequency", 4), nullptr);
    EXPECT_NE(shooter.FindOperation("RestoreShootingFrequency", 0), nullptr);
    EXPECT_NE(shooter.FindOperation("SetUseNavMeshAgent", 1), nullptr);
    EXPECT_NE(shooter.FindOperation("GetDetectionTags", 0), nullptr);
    EXPECT_NE(engine::TypeOf<krAIShooterManager>().FindOperation("Init", 0), nullptr);
}

}  // namespace
}  // namespace game::testing
