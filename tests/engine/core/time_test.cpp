/*
 * Checks game time on the simulated clock by counting a component's fixed steps at normal scale,
 * with time stopped, and after a negative scale.
 */
#include "engine/core/runtime.h"
#include "runtime_fixture.h"

namespace engine::testing {
namespace {

class Stepper : public Behaviour {
public:
    int fixedSteps = 0;
    float deltaInFixed = 0;
    void FixedUpdate() override {
        ++fixedSteps;
        deltaInFixed = Time::deltaTime;
    }
};

using TimeTest = RuntimeTest;

TEST_F(TimeTest, TheSimulatedClockAdvancesAFixedStepAndFixedStepsFollowScaledTime) {
    auto* s = GameObject::Create("S")->AddComponent<Stepper>();
    runtime->RunFrames(61);  // the first frame measures nothing
    EXPECT_NEAR(Time::time, 1.0, 1e-4);
    EXPECT_NEAR(Time::unscaledTime, 1.0, 1e-4);
    EXPECT_EQ(Time::frameCount, 61);
    // One second in steps of 0.02 s makes 50; the margin of 1 allows for rounding at the edge.
    EXPECT_NEAR(s->fixedSteps, 50, 1);
    EXPECT_FLOAT_EQ(s->deltaInFixed, 0.02f);
    Time::timeScale = 0.0f;
    int before = s->fixedSteps;
    runtime->RunFrames(60);
    EXPECT_EQ(s->fixedSteps, before);
    EXPECT_NEAR(Time::time, 1.0, 1e-4);
    EXPECT_NEAR(Time::unscaledTime, 2.0, 1e-4);
    Time::timeScale = -1.0f;
    runtime->Tick();
    // An invalid scale becomes 1, not the 0 that was set before.
    EXPECT_FLOAT_EQ(Time::timeScale, 1.0f);
    EXPECT_TRUE(Logged("Time.timeScale is out of range"));
}

}  // namespace
}  // namespace engine::testing
