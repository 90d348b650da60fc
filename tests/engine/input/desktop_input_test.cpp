// What the engine gives desktop controls: the device used last, clicks the UI claims, mouse look
// switched off while the pointer is free, and rebinding or tuning the axis table.
#include <gtest/gtest.h>

#include "engine/input/axis_def.h"
#include "engine/input/key_code.h"
#include "tests/engine/input/input_fixture.h"

namespace engine::testing {
namespace {

using DesktopInputTest = InputTest;

// The steps share one input state and run in order, so each expectation depends on the device left
// by the step before. The drifting stick comes after a key so that a wrong switch to the gamepad
// would show: 0.3 is too small to count, 0.9 in either direction is meant to. The stick is still
// at -0.9 when the mouse moves, and the mouse wins all the same.
TEST_F(DesktopInputTest, TheLastDeviceFollowsPressesMovesAndTouches) {
    EXPECT_EQ(Input::lastDevice(), InputDevice::KeyboardMouse);
    struct Step {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing.
        void (*feed)();
        InputDevice after;
    } steps[] = {
        {"a touch",
         [] {
             InputSystem::Touch(1, TouchPhase::Began, {10, 10});
         },
         InputDevice::Touch},
        {"a finger lifting",
         [] {
             InputSystem::Touch(1, TouchPhase::Ended, {10, 10});
         },
         InputDevice::Touch},
        {"a pad button", [] { InputSystem::GamepadButton(0, 3, true); }, InputDevice::Gamepad},
        {"its release", [] { InputSystem::GamepadButton(0, 3, false); }, InputDevice::Gamepad},
        {"a key", [] { InputSystem::Key(KeyCode::W, true); }, InputDevice::KeyboardMouse},
        {"a drifting stick", [] { InputSystem::GamepadAxisValue(0, GamepadAxis::LeftX, 0.3f); },
         InputDevice::KeyboardMouse},
        {"a pushed stick", [] { InputSystem::GamepadAxisValue(0, GamepadAxis::LeftX, -0.9f); }, InputDevice::Gamepad},
        {"the mouse moving",
         [] {
             InputSystem::MouseMove({5, 5}, {2, 0});
         },
         InputDevice::KeyboardMouse},
    };
    for (const Step& s : steps) {
        s.feed();
        Frame();
        EXPECT_EQ(Input::lastDevice(), s.after) << "after " << s.what;
    }
}

TEST_F(DesktopInputTest, AClickTheUiClaimsStaysItsUntilTheFrameAfterTheRelease) {
    // The widget covers x below 100, so 50 is on it and 500 is off it. The test is made for the
    // press, and its answer holds for the whole click.
    InputSystem::SetUiHitTest([](Vector2 p) { return p.x < 100; });
    InputSystem::MouseMove({50, 50});
    InputSystem::MouseButton(0, true);
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));  // the engine still reports it; bindings skip it
    EXPECT_TRUE(Input::mouseButtonOnUi(0));
    InputSystem::MouseMove({500, 50});  // dragged off the widget: still the widget's press
    Frame();
    EXPECT_TRUE(Input::mouseButtonOnUi(0));
    InputSystem::MouseButton(0, false);
    Frame();
    EXPECT_TRUE(Input::mouseButtonOnUi(0));  // the release belongs to the same click
    Frame();
    EXPECT_FALSE(Input::mouseButtonOnUi(0));

    // The pointer is still at x = 500, so this new press is judged afresh and not claimed.
    InputSystem::MouseButton(0, true);  // now away from the widget
    Frame();
    EXPECT_FALSE(Input::mouseButtonOnUi(0));
    InputSystem::MouseButton(1, true);
    Frame();
    EXPECT_FALSE(Input::mouseButtonOnUi(1));
    // A button that was never pressed simply reads as not claimed.
    EXPECT_FALSE(Input::mouseButtonOnUi(7));
}

TEST_F(DesktopInputTest, MouseLookReadsNothingWhileSwitchedOffButTheWheelStillZooms) {
    // Gives the mouse a starting point, since a first position counts as no movement.
    InputSystem::MouseMove({0, 0});
    Frame();
    InputSystem::MouseMove({40, 0});
    InputSystem::MouseWheel({0, 1});
    Input::mouseMovementEnabled = false;
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
    EXPECT_NE(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
    Input::mouseMovementEnabled = true;
    // No new frame is turned here. The movement was collected all along and the switch only hides
    // it on reading, so the same frame's 40 pixels appear again.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 40 * kDefaultMouseSensitivity);
    // The switch is a static that outlives a test, so a reset has to turn it back on.
    InputSystem::Reset();
    EXPECT_TRUE(Input::mouseMovementEnabled);
}

TEST_F(DesktopInputTest, AxisKeysAndTuningChangeWhatTheAxisReads) {
    // The negative key comes first, then the positive one. The last argument picks which of the
    // axis's two key pairs to replace: true is the one that held W, false the arrows, which stay
    // as they were.
    ASSERT_TRUE(InputSystem::SetAxisKeys("Vertical", KeyCode::K, KeyCode::I, true));
    EXPECT_EQ(InputSystem::AxisKeys("Vertical", true), std::pair(KeyCode::K, KeyCode::I));
    EXPECT_EQ(InputSystem::AxisKeys("Vertical", false), std::pair(KeyCode::DownArrow, KeyCode::UpArrow));
    InputSystem::Key(KeyCode::W, true);
    InputSystem::Key(KeyCode::I, true);
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    InputSystem::Key(KeyCode::I, false);
    Frame();
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 0.0f);  // W moves no more
    // A mouse axis has no keys to rebind, so the call is refused.
    EXPECT_FALSE(InputSystem::SetAxisKeys("Mouse X", KeyCode::A, KeyCode::D, false));

    ASSERT_TRUE(InputSystem::SetAxisTuning("Mouse Y", 0.5f, true));
    InputSystem::MouseMove({0, 0});
    Frame();
    InputSystem::MouseMove({0, 10});
    Frame();
    // 10 pixels * 0.5 = 5, and the inversion makes it -5.
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -5.0f);
    // A sensitivity that is not a number and a name missing from the table both return false.
    EXPECT_FALSE(InputSystem::SetAxisTuning("Mouse Y", std::numeric_limits<float>::quiet_NaN(), false));
    EXPECT_FALSE(InputSystem::SetAxisTuning("Nothing", 1.0f, false));
}

}  // namespace
}  // namespace engine::testing
