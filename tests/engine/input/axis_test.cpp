/*
 * Exercises axis values at two levels. Tables of numbers first drive StepKeyAxis, which moves a
 * key axis towards its target, and ApplyDeadZone, which trims and rescales a reading. The later
 * tests feed keys, sticks and triggers into InputSystem, turn a frame, and read the result back
 * through Input. Smoothing and button edges advance only when a frame begins, so expected values
 * are counted in frames of the fixture's 0.1 s. Raw reads skip the smoothing and the sensitivity,
 * but still show the dead zone and inversion.
 */
#include "engine/input/axis_def.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "tests/engine/input/input_fixture.h"

namespace engine::testing {
namespace {

// Rise and fall rates differ on purpose: at 0.1 s a rise moves 0.3 and a fall 0.2, so a mix-up of
// the two shows in the result.
AxisDef KeyAxis(bool snap, float dead = 0.001f) {
    AxisDef def;
    def.name = "Test";
    def.gravity = 2.0f;
    def.sensitivity = 3.0f;
    def.dead = dead;
    def.snap = snap;
    return def;
}

TEST(AxisSmoothing, StepsTowardsTheTargetAtTheRightRate) {
    struct Case {
        const char* what;
        AxisDef def;
        float current, target, dt, expected;
    };
    // From 0.5 towards -1, the unsnapped axis gives 0.5 - 0.3 = 0.2, while the snapped one drops
    // to 0 first and gives -0.3. In the dead zone row gravity takes 0.4 to 0.2, which is under
    // 0.25 and so reads 0. A time step that is zero, negative or NaN must leave the value alone,
    // or one bad frame time would spoil the axis.
    const std::vector<Case> cases = {
        {"rises by sensitivity", KeyAxis(false), 0.0f, 1.0f, 0.1f, 0.3f},
        {"stops at the target", KeyAxis(false), 0.9f, 1.0f, 0.1f, 1.0f},
        {"falls back by gravity", KeyAxis(false), 1.0f, 0.0f, 0.1f, 0.8f},
        {"gravity stops at zero", KeyAxis(false), -0.1f, 0.0f, 0.1f, 0.0f},
        {"reversal without snap eases through zero", KeyAxis(false), 0.5f, -1.0f, 0.1f, 0.2f},
        {"reversal with snap starts from zero", KeyAxis(true), 0.5f, -1.0f, 0.1f, -0.3f},
        {"snap only acts on a reversal", KeyAxis(true), 0.5f, 1.0f, 0.1f, 0.8f},
        {"inside the dead zone is zero", KeyAxis(false, 0.25f), 0.4f, 0.0f, 0.1f, 0.0f},
        {"no time, no change", KeyAxis(false), 0.4f, 1.0f, 0.0f, 0.4f},
        {"negative time, no change", KeyAxis(false), 0.4f, 1.0f, -1.0f, 0.4f},
        {"bad time, no change", KeyAxis(false), 0.4f, 1.0f, NAN, 0.4f},
    };
    for (const Case& c : cases) EXPECT_NEAR(StepKeyAxis(c.def, c.current, c.target, c.dt), c.expected, 1e-6f) << c.what;
}

TEST(AxisSmoothing, DeadZoneCutsTheMiddleAndKeepsTheRangeContinuous) {
    struct Case {
        float value, dead, expected;
    };
    // What lies beyond the dead zone is stretched over the full range, so there is no jump at its
    // edge: (0.595 - 0.19) / (1 - 0.19) = 0.5, and 1 stays 1. A value exactly on the edge counts
    // as inside, and NaN reads as 0.
    const std::vector<Case> cases = {
        {0.1f, 0.19f, 0.0f},   {0.19f, 0.19f, 0.0f},    {-0.19f, 0.19f, 0.0f},
        {0.595f, 0.19f, 0.5f}, {-0.595f, 0.19f, -0.5f}, {1.0f, 0.19f, 1.0f},
        {-1.0f, 0.19f, -1.0f}, {0.3f, 0.0f, 0.3f},      {NAN, 0.19f, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ApplyDeadZone(c.value, c.dead), c.expected, 1e-6f) << c.value << " dead " << c.dead;
}

TEST_F(InputTest, BadAxisDefinitionsAreRepairedOrRefused) {
    // Four fields are bad here, and each is replaced on its own with its own warning, which is why
    // the count below is 4. The axis as a whole is still accepted.
    AxisDef def;
    def.name = "Lean";
    def.gravity = -1.0f;
    def.sensitivity = INFINITY;
    def.dead = 1.5f;
    def.positiveButton = static_cast<KeyCode>(5000);
    const auto clean = Sanitized(def);
    ASSERT_TRUE(clean);
    EXPECT_EQ(clean->gravity, 3.0f);
    EXPECT_EQ(clean->sensitivity, 1.0f);
    // A dead zone of 1 would leave no range to rescale, so the repaired value has to stay below
    // it.
    EXPECT_LT(clean->dead, 1.0f);
    EXPECT_EQ(clean->positiveButton, KeyCode::None);
    EXPECT_EQ(Count(LogLevel::Warning, "'Lean'"), 4);

    // Some faults cannot be repaired: an axis without a name could not be looked up, and a stick
    // index equal to the count is one past the last. Both are refused with an error, and nothing
    // is added to the table.
    AxisDef unnamed;
    EXPECT_FALSE(InputSystem::DefineAxis(unnamed));
    AxisDef badStick;
    badStick.name = "Twist";
    badStick.type = AxisType::JoystickAxis;
    badStick.axis = kGamepadAxisCount;
    EXPECT_FALSE(InputSystem::DefineAxis(badStick));
    EXPECT_FALSE(InputSystem::HasAxis("Twist"));
    EXPECT_EQ(Count(LogLevel::Error, "refused"), 2);
}

TEST_F(InputTest, HorizontalEasesWithTheKeysAndSnapsOnAReversal) {
    InputSystem::Key(KeyCode::D, true);
    std::vector<float> seen;
    for (int i = 0; i < 4; ++i) {
        Frame();
        seen.push_back(Input::GetAxis("Horizontal"));
        EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 1.0f);
    }
    // Each frame adds 0.3. The fourth step would reach 1.2 but stops at the target, so that value
    // can be compared exactly.
    EXPECT_NEAR(seen[0], 0.3f, 1e-5f);
    EXPECT_NEAR(seen[1], 0.6f, 1e-5f);
    EXPECT_NEAR(seen[2], 0.9f, 1e-5f);
    EXPECT_EQ(seen[3], 1.0f);

    // Both events land in the same frame. The axis snaps to 0 before stepping, so it reads -0.3
    // and not 1 - 0.3 = 0.7.
    InputSystem::Key(KeyCode::D, false);
    InputSystem::Key(KeyCode::LeftArrow, true);
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.3f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), -1.0f);

    InputSystem::Key(KeyCode::A, true);  // both left keys: still -1, not -2
    Frame(5);
    EXPECT_EQ(Input::GetAxis("Horizontal"), -1.0f);
    InputSystem::Key(KeyCode::D, true);  // opposite keys cancel
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0.0f);
    // With the target at 0 the axis falls back by gravity rather than snapping: -1 + 0.3 = -0.7.
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.7f, 1e-5f);
}

TEST_F(InputTest, SmoothingFollowsRealTimeEvenWhenTheGameIsPaused) {
    Time::timeScale = 0.0f;
    Time::deltaTime = 0.0f;
    // Only the unscaled time is left running, so 0.15 (3 per second for 0.05 s) can come from
    // nowhere else.
    Time::unscaledDeltaTime = 0.05f;
    InputSystem::Key(KeyCode::W, true);
    Frame();
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.15f, 1e-5f);
}

TEST_F(InputTest, TheStickAndTheKeysShareAnAxisAndTheStrongerWins) {
    InputSystem::GamepadAxisValue(0, GamepadAxis::LeftX, 0.1f);
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f) << "inside the dead zone";
    // Pad 0 reads -0.5 after its dead zone and pad 1 about 0.14. The larger magnitude wins
    // whatever its sign, and the two are not added.
    InputSystem::GamepadAxisValue(0, GamepadAxis::LeftX, -0.595f);
    InputSystem::GamepadAxisValue(1, GamepadAxis::LeftX, 0.3f);
    InputSystem::GamepadAxisValue(0, GamepadAxis::LeftY, 7.0f);
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -0.5f, 1e-5f);
    EXPECT_NEAR(Input::GetAxisRaw("Horizontal"), -0.5f, 1e-5f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f) << "a reading past the end is clamped";
    InputSystem::Key(KeyCode::D, true);
    // Ten frames let the key ease all the way to 1, which then beats the stick's -0.5.
    Frame(10);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    // No frame is turned before the next read: unplugging a pad clears its stick values at once.
    InputSystem::GamepadDisconnected(0);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

TEST_F(InputTest, DefinedAxesJoinTheTableAndKeepOverrides) {
    // Set before the axes are defined, to prove that adding to the table does not drop an
    // override.
    ASSERT_TRUE(InputSystem::SetAxisOverride("Vertical", 0.5f));
    AxisDef crouch;
    crouch.name = "Crouch";
    crouch.positiveButton = KeyCode::C;
    // At 0.1 s this allows a step of 100, so the axis reaches its target within a single frame.
    crouch.sensitivity = crouch.gravity = 1000.0f;
    ASSERT_TRUE(InputSystem::DefineAxis(crouch));
    AxisDef lookX;
    lookX.name = "Mouse X";  // a second entry: the right stick also looks around
    lookX.type = AxisType::JoystickAxis;
    lookX.axis = static_cast<int>(GamepadAxis::RightX);
    lookX.dead = 0.0f;
    lookX.sensitivity = 2.0f;
    lookX.invert = true;
    ASSERT_TRUE(InputSystem::DefineAxis(lookX));

    InputSystem::Key(KeyCode::C, true);
    InputSystem::GamepadAxisValue(0, GamepadAxis::RightX, 0.25f);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Crouch"));
    EXPECT_EQ(Input::GetAxis("Crouch"), 1.0f);
    // The mouse has not moved, so the stick entry decides: 0.25 * 2 inverted is -0.5. The raw
    // value keeps the inversion but not the sensitivity.
    EXPECT_EQ(Input::GetAxis("Mouse X"), -0.5f);
    EXPECT_EQ(Input::GetAxisRaw("Mouse X"), -0.25f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.5f);

    InputSystem::ResetAxes();
    EXPECT_FALSE(InputSystem::HasAxis("Crouch"));
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
}

// A trigger read as a button: a down edge once past half way, held through a shaky half press,
// an up edge only below the release point, and let go when the pad is unplugged.
TEST_F(InputTest, ATriggerReadAsAButtonHasEdgesWithHysteresis) {
    AxisDef trigger;
    trigger.name = "RightTrigger";
    trigger.type = AxisType::JoystickAxis;
    trigger.axis = static_cast<int>(GamepadAxis::RightTrigger);
    // Without a dead zone the table's values reach the button unscaled; with 0.19, a reading of
    // 0.55 would become about 0.44 and miss the press.
    trigger.dead = 0.0f;
    ASSERT_TRUE(InputSystem::DefineAxis(trigger));
    InputSystem::GamepadConnected(0);

    struct Step {
        float value;
        bool held, down, up;
    };
    // The order matters, since the same 0.4 reads as held after a press and as not held after a
    // release.
    const std::vector<Step> steps = {
        {0.45f, false, false, false},  // not yet past the press point
        {0.6f, true, true, false},     // pressed: one down edge
        {0.7f, true, false, false},    // the edge lasts one frame
        {0.4f, true, false, false},    // eased off, but above the release point: no chatter
        {0.55f, true, false, false},   // and back: still the same press
        {0.2f, false, false, true},    // let go
        {0.4f, false, false, false},   // below the press point again: nothing
        {-0.9f, true, true, false},    // a stick pushed the other way presses too
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        InputSystem::GamepadAxisValue(0, GamepadAxis::RightTrigger, steps[i].value);
        Frame();
        EXPECT_EQ(Input::GetButton("RightTrigger"), steps[i].held) << "step " << i;
        EXPECT_EQ(Input::GetButtonDown("RightTrigger"), steps[i].down) << "step " << i;
        EXPECT_EQ(Input::GetButtonUp("RightTrigger"), steps[i].up) << "step " << i;
    }
    // The last step left the button held at -0.9, so unplugging has to produce an up edge on the
    // next frame.
    InputSystem::GamepadDisconnected(0);
    Frame();
    EXPECT_TRUE(Input::GetButtonUp("RightTrigger")) << "unplugged while pressed";
    EXPECT_FALSE(Input::GetButton("RightTrigger"));
}

}  // namespace
}  // namespace engine::testing
