#include <limits>
#include <memory>
#include <vector>

#include "engine/anim/animator_controller.h"
#include "game/combat/animation/kr_time_scale_smb.h"
#include "smb_fixture.h"

namespace game::testing {
namespace {

using ScaleTrigger = krTimeScaleSMB::TriggerType;

// One visit to a looping state: enter, updates across three loops, exit. The scale is put back to
// 1 after every callback so each firing shows as one count.
struct VisitCase {
    ScaleTrigger trigger;
    int fires;
};

class TimeScaleVisit : public SmbTest, public ::testing::WithParamInterface<VisitCase> {};

TEST_P(TimeScaleVisit, FiresAtItsMomentOnly) {
    krTimeScaleSMB smb;
    smb.triggerType = GetParam().trigger;
    smb.targetTimeScale = 0.25f;
    int fires = 0;
    auto count = [&] {
        if (engine::Time::timeScale == 0.25f) ++fires;
        engine::Time::timeScale = 1;
    };
    smb.OnStateEnter(*animator, State(0), 0);
    count();
    // Loop 0 reaches 0.5 once; loop 1 starts below it and reaches it; a frame from 1.9 jumps past
    // the moment of loop 2.
    for (float t : {0.1f, 0.49f, 0.5f, 0.7f, 0.99f, 1.2f, 1.55f, 1.9f, 2.7f, 2.8f}) {
        smb.OnStateUpdate(*animator, State(t), 0);
        count();
    }
    smb.OnStateExit(*animator, State(2.9f), 0);
    count();
    EXPECT_EQ(fires, GetParam().fires);
}

INSTANTIATE_TEST_SUITE_P(EachTrigger, TimeScaleVisit,
                         ::testing::Values(VisitCase{ScaleTrigger::EnterState, 1},
                                           VisitCase{ScaleTrigger::NormalizedTime, 3},
                                           VisitCase{ScaleTrigger::ExitState, 1}));

TEST_F(SmbTest, TheMomentMarksItsLoopAndReentryRearmsIt) {
    krTimeScaleSMB smb;
    smb.triggerType = ScaleTrigger::NormalizedTime;
    smb.normalizedTime = 0.3f;
    smb.targetTimeScale = 0.5f;
    smb.OnStateEnter(*animator, State(0), 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);  // not an enter trigger
    smb.OnStateUpdate(*animator, State(0.35f), 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.5f);
    EXPECT_TRUE(smb.hasTriggered);
    smb.OnStateUpdate(*animator, State(1.1f), 0);
    EXPECT_FALSE(smb.hasTriggered);  // a new loop, its moment still ahead

    // Left and entered again before the moment of the loop it fired in: it fires again.
    smb.OnStateUpdate(*animator, State(1.4f), 0);
    ASSERT_TRUE(smb.hasTriggered);
    smb.OnStateExit(*animator, State(1.5f), 0);
    engine::Time::timeScale = 1;
    smb.OnStateEnter(*animator, State(1.0f), 0);
    EXPECT_FALSE(smb.hasTriggered);
    smb.OnStateUpdate(*animator, State(1.4f), 0);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.5f);
}

TEST_F(SmbTest, AStateThatDoesNotLoopFiresOncePerVisit) {
    krTimeScaleSMB smb;
    smb.triggerType = ScaleTrigger::NormalizedTime;
    smb.targetTimeScale = 0.5f;
    smb.OnStateEnter(*animator, State(0, false), 0);
    int fires = 0;
    for (float t : {0.2f, 0.6f, 1.0f, 1.6f, 3.2f}) {
        smb.OnStateUpdate(*animator, State(t, false), 0);
        if (engine::Time::timeScale == 0.5f) ++fires;
        engine::Time::timeScale = 1;
    }
    EXPECT_EQ(fires, 1);
}

TEST_F(SmbTest, ABadTargetIsRefusedAndTheScaleKept) {
    krTimeScaleSMB smb;
    engine::Time::timeScale = 0.7f;
    for (float bad : {-1.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        smb.targetTimeScale = bad;
        smb.SetTimeScale();
        EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.7f);
    }
    EXPECT_TRUE(Logged("krTimeScaleSMB: target time scale"));
    smb.targetTimeScale = 0;  // a pause is a fair target
    smb.SetTimeScale();
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0);
}

// Through the animator: a slowed finisher hands back normal speed as its state is left.
TEST_F(SmbTest, AnExitTriggerWithTargetOneRestoresNormalSpeedOnLeaving) {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddBool("Done");
    engine::AnimatorStateMachine& root = *c->AddLayer("Base Layer").stateMachine;
    engine::AnimatorState& finisher = root.AddState("Finisher");
    engine::AnimatorState& idle = root.AddState("Idle");
    finisher.AddTransition(idle).AddCondition(engine::AnimatorConditionMode::If, 0, "Done").duration = 0.1f;
    auto slow = finisher.AddStateMachineBehaviour<krTimeScaleSMB>();
    slow->targetTimeScale = 0.2f;
    auto restore = finisher.AddStateMachineBehaviour<krTimeScaleSMB>();
    restore->triggerType = ScaleTrigger::ExitState;
    animator->set_runtimeAnimatorController(c);

    runtime->RunFrames(3);
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 0.2f);
    animator->SetBool("Done", true);
    for (int i = 0; i < 120 && engine::Time::timeScale != 1; ++i) runtime->Tick();
    EXPECT_FLOAT_EQ(engine::Time::timeScale, 1);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Idle"));
    EXPECT_FALSE(animator->IsInTransition(0));
}

}  // namespace
}  // namespace game::testing
