// The jet pack's controls: the glide of the axis values, the custom feed, and the game-pad sticks
// by the role each is given.

#include <string>
#include <vector>

#include "engine/input/input_system.h"
#include "tests/game/vehicles/jetpack/jetpack_fixture.h"

namespace game::testing {
namespace {

using FlightInput = JetPackTest;

// Tests each stage of the flight controls separately by calling it directly on a flier. Held flags
// become gliding axis values, the custom feed writes both flags and axes at once, and a raw stick
// value becomes a flag according to the role its axis was given. Flags and axis values stay on the
// flier between calls, so the tests set or clear what they depend on before each check.
TEST_F(FlightInput, HeldKeysGlideTheirAxisTowardsOneAndBackAndALongStepOvershoots) {
    DroneMovement* f = Flier();
    f->W = true;
    f->L = true;
    std::vector<float> w, l;
    for (int i = 0; i < 3; ++i) {
        // Each call closes a fixed share of the gap to the target, here a fifth: 0 goes to 0.2,
        // then 0.2 + 0.8 * 0.2 = 0.36, then 0.36 + 0.64 * 0.2 = 0.488.
        f->Input_Mobile_Sensitvity_Calculation();
        w.push_back(f->Vertical_W);
        l.push_back(f->Horizontal_L);
    }
    EXPECT_NEAR(w[0], 0.2f, 1e-6f);
    EXPECT_NEAR(w[1], 0.36f, 1e-6f);
    EXPECT_NEAR(w[2], 0.488f, 1e-6f);
    EXPECT_NEAR(l[2], -0.488f, 1e-6f);  // rotate right glides to -1
    f->W = false;
    f->Input_Mobile_Sensitvity_Calculation();
    // Released, the target is 0 and the same fifth is lost: 0.488 becomes 0.3904.
    EXPECT_NEAR(f->Vertical_W, 0.488f * 0.8f, 1e-6f);

    f->Vertical_W = 0;
    f->W = true;
    engine::Time::deltaTime = 0.15f;  // past a tenth of a second the factor passes 1
    f->Input_Mobile_Sensitvity_Calculation();
    // The share is ten times the frame time, so 0.15 s gives 1.5 and the value goes from 0
    // straight past its target of 1. The glide is not clamped.
    EXPECT_NEAR(f->Vertical_W, 1.5f, 1e-6f);
}

TEST_F(FlightInput, TheCustomFeedSetsExactlyThePositiveFlags) {
    DroneMovement* f = Flier();
    f->customFeed = true;
    f->customFeed_forward = 0.5f;
    f->customFeed_rotateLeft = 0.25f;
    f->customFeed_downward = -0.3f;  // a negative feed is no press
    f->SettingControllerToInputSettings();
    EXPECT_TRUE(f->W);
    EXPECT_FALSE(f->S);
    // The feed's value arrives whole in one call, with no glide.
    EXPECT_FLOAT_EQ(f->Vertical_W, 0.5f);
    EXPECT_FLOAT_EQ(f->Vertical_S, 0);
    EXPECT_TRUE(f->J);
    EXPECT_FLOAT_EQ(f->Horizontal_J, -0.25f);
    EXPECT_FALSE(f->K);
}

// The right stick's flags by role; the upward role counts only with analogUpDownMovement.
TEST_F(FlightInput, StickRolesSetTheirFlagsBySideAndSign) {
    // What a sign means depends on the axis as well as the role: with the upward role, -0.8 climbs
    // on the right Y axis but descends on the right X axis.
    struct Case {
        const char* name;
        JoystickDrivingAxis role;
        bool rightY;  // else right X
        float raw;
        bool analogUpDown;
        std::string flags;  // the flags set, in WSADIKJL order
    } cases[] = {
        {"right Y forward, pushed to negative", JoystickDrivingAxis::forward, true, -0.8f, false, "W"},
        {"right X forward, positive", JoystickDrivingAxis::forward, false, 0.8f, false, "S"},
        {"right Y upward ignored without analog climb", JoystickDrivingAxis::upward, true, -0.8f, false, ""},
        {"right Y upward, negative climbs", JoystickDrivingAxis::upward, true, -0.8f, true, "I"},
        {"right X upward, negative descends", JoystickDrivingAxis::upward, false, -0.8f, true, "K"},
        {"right X rotation, negative turns left", JoystickDrivingAxis::rotation, false, -0.8f, false, "J"},
        {"right Y sideways, positive goes right", JoystickDrivingAxis::sideward, true, 0.8f, false, "D"},
    };
    DroneMovement* f = Flier();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Flags last from one case to the next, so a leftover would be counted as set by this one.
        f->W = f->S = f->A = f->D = f->I = f->K = f->J = f->L = false;
        f->analogUpDownMovement = c.analogUpDown;
        // Only the axis under test gets a role; the other is set to none so that it cannot add a
        // flag.
        f->right_analog_y_movement = c.rightY ? c.role : JoystickDrivingAxis::none;
        f->right_analog_x_movement = c.rightY ? JoystickDrivingAxis::none : c.role;
        // Drops the override a previous case may have left on the other axis.
        engine::InputSystem::ClearAxisOverride(c.rightY ? "Horizontal_Right" : "Horizontal_UpDown");
        ASSERT_TRUE(engine::InputSystem::SetAxisOverride(c.rightY ? "Horizontal_UpDown" : "Horizontal_Right", c.raw));
        Steps(1);
        if (c.rightY) f->Right_Analog_Y_Translation();
        else f->Right_Analog_X_Translation();
        std::string set;
        // The order must match the letters in the string below, which are picked by index.
        // Comparing the whole string catches an extra flag as well as a missing one: W and D
        // together would read "WD" and fail against "W".
        const bool flags[] = {f->W, f->S, f->A, f->D, f->I, f->K, f->J, f->L};
        for (int i = 0; i < 8; ++i)
            if (flags[i]) set += "WSADIKJL"[i];
        EXPECT_EQ(set, c.flags);
    }
}

}  // namespace
}  // namespace game::testing
