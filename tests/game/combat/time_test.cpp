/*
 * These tests check that krTime reads engine::Time's scaled or unscaled values depending on its
 * switch and the current time scale, that its motion time scale moves the fixed step along with
 * the time scale, and that it rounds an animator's loop fraction half to even. The fixture gives
 * scaled and unscaled fields different numbers, so a result shows which was read. engine::Time and
 * the switch are static state, so they are reset before and after each test.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/animator.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "game/combat/util/kr_time.h"

namespace game {
namespace {

using engine::Time;

class TimeFacade : public ::testing::Test {
protected:
    TimeFacade() {
        engine::Logger::ClearCapture();
        // Reset comes before the assignments below, which it would otherwise overwrite.
        // fixedDeltaTime is not among them: the 0.02 the first test expects is what Reset leaves.
        Time::Reset();
        krTime::UseUnscaledTime = false;
        Time::deltaTime = 0.01f;
        Time::unscaledDeltaTime = 0.02f;
        Time::smoothDeltaTime = 0.015f;
        Time::time = 5;
        Time::unscaledTime = 10;
        Time::fixedUnscaledDeltaTime = 0.04f;
    }
    ~TimeFacade() override {
        krTime::UseUnscaledTime = false;
        Time::Reset();
    }
};

TEST_F(TimeFacade, SwitchesToUnscaledOnlyWhileTimeIsScaled) {
    struct Case {
        bool useUnscaled;
        float scale;
        bool unscaled;
    };
    // Unscaled values need both the switch on and a scale other than 1; a pause at 0 qualifies. In
    // the first case the step stays 0.02 at scale 0.5, since set_timeScale, unlike
    // SetMotionTimeScale, leaves it alone.
    for (const Case c :
         {Case{false, 0.5f, false}, Case{true, 1.0f, false}, Case{true, 0.5f, true}, Case{true, 0, true}}) {
        krTime::UseUnscaledTime = c.useUnscaled;
        krTime::set_timeScale(c.scale);
        SCOPED_TRACE(::testing::Message() << c.useUnscaled << " " << c.scale);
        EXPECT_EQ(krTime::IsUnscaledTime(), c.unscaled);
        EXPECT_FLOAT_EQ(krTime::deltaTime(), c.unscaled ? 0.02f : 0.01f);
        // Smoothing has no unscaled counterpart: the 0.02 is unscaledDeltaTime.
        EXPECT_FLOAT_EQ(krTime::smoothDeltaTime(), c.unscaled ? 0.02f : 0.015f);
        EXPECT_FLOAT_EQ(krTime::fixedDeltaTime(), c.unscaled ? 0.04f : 0.02f);
        EXPECT_DOUBLE_EQ(krTime::time(), c.unscaled ? 10.0 : 5.0);
    }
    krTime::set_fixedDeltaTime(0.01f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.01f);
}

TEST_F(TimeFacade, MotionTimeScaleRoundTripRestoresTheStep) {
    for (bool useUnscaled : {false, true}) {
        SCOPED_TRACE(useUnscaled);
        krTime::UseUnscaledTime = useUnscaled;
        Time::fixedDeltaTime = 0.02f;
        // The step shrinks with the scale, 0.02 * 0.5 = 0.01, in both switch positions.
        krTime::SetMotionTimeScale(0.5f);
        EXPECT_FLOAT_EQ(Time::timeScale, 0.5f);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.01f);
        krTime::ResetMotionTimeScale();
        EXPECT_FLOAT_EQ(Time::timeScale, 1);
        EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);
    }
    // A pause leaves the step alone both ways instead of zeroing it or dividing by zero.
    krTime::SetMotionTimeScale(0);
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);
    krTime::ResetMotionTimeScale();
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);
    // Bad scales are refused with an error line.
    krTime::SetMotionTimeScale(-2);
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.02f);
    bool logged = false;
    for (const engine::LogLine& line : engine::Logger::Captured())
        logged |= line.text.find("SetMotionTimeScale") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST_F(TimeFacade, NormalizedTimeRoundsTheLoopFractionHalfToEven) {
    engine::Runtime runtime(std::make_unique<engine::SimulatedClock>(1.0 / 50.0));
    auto controller = std::make_shared<engine::AnimatorController>();
    engine::AnimatorStateMachine& root = *controller->AddLayer("Base Layer").stateMachine;
    root.AddState("Idle").length = 1;
    root.AddState("Attack").length = 1;
    auto* animator = engine::GameObject::Create("Fighter")->AddComponent<engine::Animator>();
    animator->set_runtimeAnimatorController(controller);

    // Idle lasts 1 s, so 0.125 s from 2.0 leaves a loop fraction of 0.125, exact in binary; at two
    // decimals 12.5 goes to the even 12.
    animator->Play("Idle", 0, 2.0f);
    animator->Evaluate(0.125f);  // 2.125: a tie at two decimals
    EXPECT_FLOAT_EQ(krTime::GetNormalizedTime(*animator, 0, 2), 0.12f);
    EXPECT_FLOAT_EQ(krTime::GetNormalizedTime(*animator, 0, 3), 0.125f);

    // During a blend the incoming state's progress counts (0.375, not the outgoing 0.25).
    animator->CrossFadeInFixedTime("Attack", 10, 0, 0.25f);
    // The 10 s blend is still running, with Attack at 0.25 + 0.125 = 0.375; 37.5 rounds to the
    // even 38.
    animator->Evaluate(0.125f);
    ASSERT_TRUE(animator->IsInTransition(0));
    EXPECT_FLOAT_EQ(krTime::GetNormalizedTime(*animator, 0, 2), 0.38f);
    // Layer 7 was never added, and asking for it gives 0.
    EXPECT_EQ(krTime::GetNormalizedTime(*animator, 7, 2), 0);
}

}  // namespace
}  // namespace game
