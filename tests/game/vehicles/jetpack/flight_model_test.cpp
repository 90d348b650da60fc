// The jet pack's flight model: the lift for each combination of held controls, the speed cap and
// the stop, the dash's timers, and barrel rolls while hovering and while moving.

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/anim/animator_controller.h"
#include "engine/math/mathf.h"
#include "game/vehicles/jetpack/flight_constants.h"
#include "tests/game/vehicles/jetpack/jetpack_fixture.h"

namespace game::testing {
namespace {

using engine::Vector3;

// Checks the flight model at two levels. The lift and speed tests hold a set of controls, call one
// stage of the model directly and compare the force or velocity with worked numbers. The lean,
// dash and barrel roll tests let whole frames run and check the state at chosen times. The flier
// keeps its flags, force and velocity between calls, so the tables reset whatever the next case
// reads.
struct Held {
    bool W = false, S = false, A = false, D = false, I = false, K = false, J = false, L = false;
};

// Writes all eight flags, so a control not named in the Held is released: {.W = true} also clears
// whatever the case before held.
void Hold(DroneMovement& f, const Held& h) {
    f.W = h.W, f.S = h.S, f.A = h.A, f.D = h.D, f.I = h.I, f.K = h.K, f.J = h.J, f.L = h.L;
}

TEST(FlightConstants, TheFiveGravitiesAreDistinctSinglePrecisionValues) {
    // A set drops equal values, so two constants that round to the same float would leave four.
    // Near 9.81 neighbouring floats are about a millionth apart, so smaller differences would
    // vanish.
    const std::set<float> values = {flight::kG0, flight::kG1, flight::kG2, flight::kG3, flight::kG4};
    EXPECT_EQ(values.size(), 5u);
    EXPECT_EQ(flight::kG0, 9.81f);
    EXPECT_GT(flight::kG1, flight::kG0);  // each gets a hair of extra lift, never less than the hover
    // The set is sorted, so its first element is the smallest of the five.
    EXPECT_EQ(*values.begin(), flight::kG0);
}

using Lift = JetPackTest;

TEST_F(Lift, EachCombinationOfControlsGetsItsOwnLift) {
    // A mass other than 1 shows which lifts scale with it: the hover and moving ones do, while
    // full up and full down do not.
    constexpr float m = 3;
    struct Case {
        const char* name;
        Held held;
        float vertical;  // Vertical_I, or -Vertical_K
        bool dash;
        float expected;
        bool idle;
    };
    const float climbBase = m * flight::kG4;
    // Partial climb blends from the climb base to 450 by the axis value: at 0.5 that is half of
    // each, and at 1 the base drops out, which is why full up is 450 at any mass. A dash
    // multiplies it by 16, to 7200. Climbing or sinking alone leaves her idle; moving forward or
    // sideways does not.
    const std::vector<Case> cases = {
        {"nothing", {}, 0, false, m * flight::kG0, true},
        {"full up, any mass", {.I = true}, 1, false, 450, true},
        {"full up in a dash", {.I = true}, 1, true, 7200, true},
        {"half up blends with the climb base", {.I = true}, 0.5f, false, 225 + 0.5f * climbBase, true},
        {"full down", {.K = true}, -1, false, -200, true},
        {"forward", {.W = true}, 0, false, m * flight::kG1, false},
        {"forward and turning", {.W = true, .J = true}, 0, false, m * flight::kG2, false},
        {"sideways", {.A = true}, 0, false, m * flight::kG3, false},
        {"sideways and turning", {.D = true, .L = true}, 0, false, m * flight::kG3, false},
        {"forward, sideways and turning", {.W = true, .A = true, .J = true}, 0, false, m * flight::kG4, false},
        {"forward and back with a side", {.W = true, .S = true, .D = true}, 0, false, m * flight::kG1, false},
        {"forward and up: the climb wins", {.W = true, .I = true}, 1, false, 450, false},
    };
    DroneMovement* f = Flier(m);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Idle starts true so that a moving case has to clear it, and -1 is no case's expected
        // lift, so a call that left the force alone would fail.
        f->idle = true;
        f->upForce = -1;
        f->dash = c.dash;
        Hold(*f, c.held);
        f->Vertical_I = c.held.I ? c.vertical : 0;
        // Full down is stored as -1 in Vertical_K. Both axes go to 0 when their control is not
        // held, or an earlier case's climb would carry over.
        f->Vertical_K = c.held.K ? c.vertical : 0;
        f->MovementUpDown();
        EXPECT_FLOAT_EQ(f->upForce, c.expected);
        EXPECT_EQ(f->idle, c.idle);
    }
}

TEST_F(Lift, OnlyBackwardAfterHoveringKeepsTheHoverAndStaysIdle) {
    DroneMovement* f = Flier(3);
    // With nothing held this sets the plain hover lift, which the backward step is then compared
    // with.
    f->MovementUpDown();  // hover
    const float hover = f->upForce;
    Hold(*f, {.S = true});
    f->MovementUpDown();
    // Compared exactly: moving backward alone gets no extra lift, unlike forward or sideways.
    EXPECT_EQ(f->upForce, hover);
    EXPECT_TRUE(f->idle);
}

using SpeedLimit = JetPackTest;

TEST_F(SpeedLimit, AnExcessLosesATenthPerStepAndASpeedUnderTheCapIsLeftAlone) {
    // The numbers imply a cap of 10 forward and backward and 5 sideways: 20 forward is 10 over and
    // loses 1, 12 backward is 2 over and loses 0.2, and 20 sideways is 15 over and loses 1.5.
    // Forward with a side gives 19 and not 18.5, so the higher cap wins.
    struct Case {
        const char* name;
        Held held;
        float speed;
        float expected;
    } cases[] = {
        {"forward over the cap", {.W = true}, 20, 19},
        {"forward under the cap", {.W = true}, 8, 8},
        {"backward over the cap", {.S = true}, 12, 11.8f},
        {"sideways only", {.A = true}, 20, 18.5f},
        {"forward with a side uses the forward cap", {.W = true, .D = true}, 20, 19},
    };
    DroneMovement* f = Flier();
    engine::Rigidbody* body = f->ourDrone.Get();
    // All three parts differ from zero and from each other, so a clamp on only the horizontal part
    // would turn the velocity and fail the direction check.
    const Vector3 direction = Vector3{3, 4, 12}.normalized();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hold(*f, c.held);
        body->set_velocity(direction * c.speed);
        f->ClampingSpeedValues();
        EXPECT_NEAR(body->velocity().magnitude(), c.expected, 1e-4f);
        EXPECT_NEAR(Vector3::Dot(body->velocity().normalized(), direction), 1, 1e-5f);
    }
}

TEST_F(SpeedLimit, WithNoHorizontalInputTheVelocitySmoothDampsToRest) {
    DroneMovement* f = Flier();
    engine::Rigidbody* body = f->ourDrone.Get();
    body->set_velocity({4, 0, 3});
    // The start velocity (4, 0, 3) has length 5. Damping towards zero keeps to a straight line, so
    // a spring on the speed alone must match the vector's length at every step.
    float speed = 5, speedVelocity = 0;  // the same spring on the speed alone
    for (int step = 1; step <= 250; ++step) {
        f->ClampingSpeedValues();
        speed = engine::Mathf::SmoothDamp(speed, 0, speedVelocity, f->slowDownTime, engine::Mathf::Infinity, kStep);
        ASSERT_NEAR(body->velocity().magnitude(), speed, 1e-3f) << "step " << step;
        // Going past rest would turn x negative, which the length alone cannot show.
        ASSERT_GE(body->velocity().x, 0) << "never swings past rest";
    }
    EXPECT_LT(body->velocity().magnitude(), 0.01f);
}

using Lean = JetPackTest;

// Flying forward and to the right she leans into it, and the lean does not tip the thrusts: as in
// flight (gravity on, drag 50) the lift holds her height.
TEST_F(Lean, SheLeansIntoTheFlightAndTheThrustsStayLevel) {
    DroneMovement* f = Flier(1);
    f->ourDrone->set_useGravity(true);
    f->ourDrone->set_drag(50);
    f->customFeed = true;
    f->customFeed_forward = 1;
    f->customFeed_rightward = 1;
    Seconds(1);
    const engine::Quaternion r = f->transform().rotation();
    const Vector3 up = r * Vector3::up();
    // The dot product is the sine of the lean towards that side: 0.2 is about 12 degrees, and 20
    // degrees gives 0.34.
    EXPECT_GT(Vector3::Dot(up, Vector3::forward()), 0.2f);  // pitched forward about 20 degrees
    EXPECT_GT(Vector3::Dot(up, Vector3::right()), 0.2f);    // and rolled into the turn to the right
    // A lift tipped 20 degrees with the body would keep only about 94% of its upward part, and she
    // would sink.
    EXPECT_NEAR(f->ourDrone->velocity().y, 0, 0.05f);
    EXPECT_GT(f->ourDrone->velocity().z, 1);
    f->set_enabled(false);  // off: she stands upright at her yaw
    EXPECT_NEAR(Vector3::Dot(f->transform().rotation() * Vector3::up(), Vector3::up()), 1, 1e-4f);
}

using Dash = JetPackTest;

TEST_F(Dash, TwoPressesASecondApartEndTwoSecondsAfterTheFirst) {
    DroneMovement* f = Flier();
    engine::GameObject* effect = engine::GameObject::Create("DashEffect");
    f->dashparticles = effect;
    Steps(1);
    const double start = engine::Time::time;
    // Runs to a time counted from the start rather than from the last call, so the overshoot of
    // whole steps does not add up.
    auto until = [&](double t) {
        while (engine::Time::time < start + t - 1e-6) Steps(1);
    };
    f->DashHandling();
    EXPECT_TRUE(f->dash);
    EXPECT_TRUE(Logged("Dash"));
    until(1);
    // The second press comes at 1 s, so its own timer ends at 3 s.
    f->DashHandling();
    // This check and the next lie 0.04 s either side of the first timer's end. The dash stops
    // there although the second timer has a second left.
    until(1.96);
    EXPECT_TRUE(f->dash);
    until(2.04);
    EXPECT_FALSE(f->dash);
    EXPECT_FALSE(effect->activeSelf());
    until(3.1);  // the second timer runs out too, and changes nothing
    EXPECT_FALSE(f->dash);
}

using BarrelRoll = JetPackTest;

// Declares the six flags the flight code may set and a single state without transitions, which is
// enough because the test reads the flags and not the pose.
std::shared_ptr<engine::AnimatorController> FlightAnimations() {
    auto controller = std::make_shared<engine::AnimatorController>();
    for (const char* flag : {"idle", "back", "twirl_left", "twirl_right", "left_passage", "right_passage"})
        controller->AddBool(flag);
    controller->AddLayer("Base Layer").stateMachine->AddState("Jet");
    return controller;
}

TEST_F(BarrelRoll, WhileIdleOnlyTheAnimationPlaysWhileMovingTheYawJumpsAndGlides) {
    DroneMovement* f = Flier();
    auto* animator = f->gameObject().AddComponent<engine::Animator>();
    animator->set_runtimeAnimatorController(FlightAnimations());
    f->animatedObject = animator;
    Camera(*f);
    Steps(2);
    // Checked before any key is pressed, so that a flier the camera has not picked is not mistaken
    // for a broken roll.
    ASSERT_TRUE(f->PickedByCamera());

    engine::InputSystem::Key(engine::KeyCode::U, true);
    Steps(1);
    engine::InputSystem::Key(engine::KeyCode::U, false);
    EXPECT_TRUE(animator->GetBool("twirl_left"));
    // The roll while hovering leaves the yaw target where it was.
    EXPECT_FLOAT_EQ(f->wantedYRotation, 0);
    Seconds(0.6f);
    EXPECT_FALSE(animator->GetBool("twirl_left"));
    EXPECT_TRUE(f->idle);

    // W stays down for the rest of the test, so the second roll happens in motion.
    engine::InputSystem::Key(engine::KeyCode::W, true);
    Steps(3);
    ASSERT_FALSE(f->idle);
    const float before = f->wantedYRotation;
    engine::InputSystem::Key(engine::KeyCode::O, true);
    Steps(1);
    engine::InputSystem::Key(engine::KeyCode::O, false);
    // The target jumps by 100 degrees within the step, while the current yaw follows over the next
    // second.
    EXPECT_FLOAT_EQ(f->wantedYRotation, before + 100);
    EXPECT_TRUE(animator->GetBool("twirl_right"));
    Seconds(0.1f);
    EXPECT_LT(f->currentYRotation, before + 50);  // gliding, not jumping
    // One second after the press at least 99 of the 100 degrees must be covered.
    Seconds(0.9f);
    EXPECT_NEAR(f->currentYRotation, f->wantedYRotation, 1.0f);
}

}  // namespace
}  // namespace game::testing
