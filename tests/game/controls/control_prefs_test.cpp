/*
 * Checks that bindings and control settings survive a trip through the player prefs, that damaged
 * entries fall back to defaults with one log line each, and that look settings reach the input
 * axes. The prefs tests write either through the save functions or straight to the keys, load, and
 * then inspect the result and the captured log. The look test skips the prefs: it feeds raw input
 * to the input system and reads the axes back.
 */
#include "game/controls/control_prefs.h"

#include <cmath>
#include <limits>

#include "engine/prefs/player_prefs.h"
#include "keys/save_keys.h"
#include "tests/support/game_test_fixture.h"

namespace game::controls {
namespace {

using ControlPrefsTest = game::testing::GameTest;
constexpr BindingDevice kPrefsKey = BindingDevice::Keyboard;
constexpr BindingDevice kPrefsPad = BindingDevice::Gamepad;

// Counts the captured lines that contain the text, adding 1 for each match; the severity of a line
// is not looked at.
int WarningsMentioning(const std::string& text) {
    int n = 0;
    for (const engine::LogLine& line : engine::Logger::Captured()) n += line.text.find(text) != std::string::npos;
    return n;
}

TEST_F(ControlPrefsTest, SavedBindingsComeBackAndDefaultsAreNotWritten) {
    ControlBindings b;
    b.Set("Jump", kPrefsKey, "j");
    b.Set("Shoot", kPrefsPad, "joystick button 5");  // swaps with nothing it meets: Punch is for empty hands
    SaveBindings(b);
    // The first argument of the key picks the device: false for the keyboard, true for the pad.
    EXPECT_EQ(engine::PlayerPrefs::GetString(SaveKeys::ControlBinding(false, "Jump")), "j");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SaveKeys::ControlBinding(false, "Roll")));

    ControlBindings restored;
    LoadBindings(restored);
    EXPECT_EQ(restored.Get("Jump", kPrefsKey), "j");
    EXPECT_EQ(restored.Get("Shoot", kPrefsPad), "joystick button 5");
    // Punch holds the same pad button by default, and as it never meets Shoot it was not swapped
    // away.
    EXPECT_EQ(restored.Get("Punch", kPrefsPad), "joystick button 5");
    EXPECT_EQ(restored.Get("Roll", kPrefsKey), "q");

    restored.ResetToDefaults();
    SaveBindings(restored);
    // Saving a binding that is back at its default also removes the key written earlier; otherwise
    // the next load would bring the old choice back.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SaveKeys::ControlBinding(false, "Jump")));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(SaveKeys::ControlBinding(true, "Shoot")));
}

// The entries fail in different ways: a name no device has, a pad button under a keyboard key, a
// number where text is expected, and a pad button for a stick-driven move. Each must cost only its
// own binding, so the good one for Holster still loads.
TEST_F(ControlPrefsTest, ADamagedOrUnknownSavedBindingKeepsTheDefaultWithOneLine) {
    engine::PlayerPrefs::SetString(SaveKeys::ControlBinding(false, "Crouch"), "banana");
    engine::PlayerPrefs::SetString(SaveKeys::ControlBinding(false, "Roll"), "joystick button 2");
    engine::PlayerPrefs::SetInt(SaveKeys::ControlBinding(true, "Jump"), 3);
    engine::PlayerPrefs::SetString(SaveKeys::ControlBinding(true, "MoveForward"), "joystick button 3");
    engine::PlayerPrefs::SetString(SaveKeys::ControlBinding(false, "Holster"), "g");  // a good one among them
    ControlBindings b;
    b.Set("Jump", kPrefsKey, "j");  // loading starts from the defaults, not from what was there
    LoadBindings(b);
    EXPECT_EQ(b.Get("Crouch", kPrefsKey), "c");
    EXPECT_EQ(b.Get("Roll", kPrefsKey), "q");
    EXPECT_EQ(b.Get("Jump", kPrefsPad), "joystick button 0");
    EXPECT_EQ(b.Get("MoveForward", kPrefsPad), "none");
    EXPECT_EQ(b.Get("Jump", kPrefsKey), "space");
    EXPECT_EQ(b.Get("Holster", kPrefsKey), "g");
    EXPECT_EQ(WarningsMentioning("binding 'banana' of Crouch cannot be used; it stays c"), 1);
    EXPECT_EQ(WarningsMentioning("binding 'joystick button 2' of Roll cannot be used; it stays q"), 1);
    // A value of the wrong type cannot be quoted, so the line shows "(not text)" in its place.
    EXPECT_EQ(WarningsMentioning("game pad binding '(not text)' of Jump cannot be used"), 1);
    // The log uses the action's readable title, not the id "MoveForward".
    EXPECT_EQ(WarningsMentioning("of Move forward cannot be used"), 1);
    EXPECT_EQ(WarningsMentioning("Holster"), 0);
}

// Bindings saved before Strafe left Guide and the pad got a next-weapon button: an action the
// player put on Back or on d-pad right keeps it, and the new default moves out of its way.
TEST_F(ControlPrefsTest, BindingsSavedUnderOlderDefaultsStayValid) {
    engine::PlayerPrefs::SetString(SaveKeys::ControlBinding(true, "Crouch"), "joystick button 6");
    engine::PlayerPrefs::SetString(SaveKeys::ControlBinding(true, "Reload"), "joystick button 14");
    ControlBindings b;
    // Loading swaps just as Set does. Crouch takes button 6 from Strafe, which gets Crouch's
    // default, 9; Reload takes 14 from NextWeapon, which gets Reload's default, 2.
    LoadBindings(b);
    EXPECT_EQ(b.Get("Crouch", kPrefsPad), "joystick button 6");
    EXPECT_EQ(b.Get("Strafe", kPrefsPad), "joystick button 9");
    EXPECT_EQ(b.Get("Reload", kPrefsPad), "joystick button 14");
    EXPECT_EQ(b.Get("NextWeapon", kPrefsPad), "joystick button 2");
    EXPECT_EQ(WarningsMentioning("cannot be used"), 0);
}

TEST_F(ControlPrefsTest, SettingsRoundTripAndABadSensitivityReadsAsOne) {
    SaveControlSettings({.mouseSensitivity = 2.5f, .invertY = true, .touchAlwaysOn = true, .stickSensitivity = 0.4f});
    ControlSettings s = LoadControlSettings();
    EXPECT_FLOAT_EQ(s.mouseSensitivity, 2.5f);
    EXPECT_FLOAT_EQ(s.stickSensitivity, 0.4f);
    EXPECT_TRUE(s.invertY);
    EXPECT_TRUE(s.touchAlwaysOn);
    // Zero, negative, too large and not-a-number all read as 1. NaN needs its own case because
    // every ordered comparison with it is false.
    for (float bad : {0.0f, -1.0f, 50.0f, std::numeric_limits<float>::quiet_NaN()}) {
        // Without clearing, lines from earlier passes would add up and the counts of 1 below would
        // fail.
        engine::Logger::ClearCapture();
        engine::PlayerPrefs::SetFloat(SaveKeys::MouseSensitivity, bad);
        engine::PlayerPrefs::SetFloat(SaveKeys::StickSensitivity, bad);
        const ControlSettings read = LoadControlSettings();
        EXPECT_FLOAT_EQ(read.mouseSensitivity, 1.0f) << bad;
        EXPECT_FLOAT_EQ(read.stickSensitivity, 1.0f) << bad;
        EXPECT_EQ(WarningsMentioning("mouse sensitivity"), 1) << bad;
        EXPECT_EQ(WarningsMentioning("stick sensitivity"), 1) << bad;
    }
}

}  // namespace
}  // namespace game::controls

#include "engine/input/axis_def.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "game/controls/player_controls.h"

namespace game::controls {
namespace {

// The settings reach the look axes: twice the sensitivity reads twice the turn, inverted look
// turns the vertical reading round (mouse and right stick alike); the stick has its own speed.
TEST(LookSettingsTest, SensitivityAndInvertedLookReachTheAxes) {
    // The input system is global, so the test starts from a reset one and resets it again at the
    // end.
    engine::InputSystem::Reset();
    engine::AxisDef stick;
    stick.name = "RightStickY";
    stick.type = engine::AxisType::JoystickAxis;
    stick.axis = static_cast<int>(engine::GamepadAxis::RightY);
    engine::InputSystem::DefineAxis(stick);
    stick.name = "RightStickX";
    stick.axis = static_cast<int>(engine::GamepadAxis::RightX);
    engine::InputSystem::DefineAxis(stick);
    ApplyLookSettings({.mouseSensitivity = 2.0f, .invertY = true, .stickSensitivity = 1.5f});
    // The first move and frame give the pointer a starting place, so the next frame sees a
    // movement of 10 on both axes.
    engine::InputSystem::MouseMove({0, 0});
    engine::InputSystem::BeginFrame();
    engine::InputSystem::MouseMove({10, 10});
    engine::InputSystem::GamepadAxisValue(0, engine::GamepadAxis::RightY, 1.0f);
    engine::InputSystem::GamepadAxisValue(0, engine::GamepadAxis::RightX, 0.5f);
    engine::InputSystem::BeginFrame();
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse X"), 10 * 2 * engine::kDefaultMouseSensitivity);
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse Y"), -10 * 2 * engine::kDefaultMouseSensitivity);
    // Inversion shows in the raw reading as well, not only in the scaled one.
    EXPECT_LT(engine::Input::GetAxisRaw("RightStickY"), 0.0f);
    // Full deflection times 1.5, turned round: the result is not clamped to 1.
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("RightStickY"), -1.5f);
    // Half deflection gives 0.5 * 1.5 = 0.75, with a small tolerance. The horizontal axis keeps
    // its sign, as inversion is vertical only.
    EXPECT_NEAR(engine::Input::GetAxis("RightStickX"), 0.75f, 0.01f);
    // No new frame begins here, so the same input must read differently as soon as the default
    // settings are applied.
    ApplyLookSettings({});
    EXPECT_FLOAT_EQ(engine::Input::GetAxis("Mouse Y"), 10 * engine::kDefaultMouseSensitivity);
    EXPECT_GT(engine::Input::GetAxisRaw("RightStickY"), 0.0f);
    engine::InputSystem::Reset();
}

}  // namespace
}  // namespace game::controls
