/*
 * Checks the table that maps each action to a keyboard and a gamepad control, and the hint text
 * built from it. The first tests work on local tables: defaults, swapping on a clash, refusal of
 * unusable names, reset and display names. The hint test uses the shared table behind
 * ControlBindings::Current(), which FormatHint reads without being handed it, so that test resets
 * the table before and after.
 */
#include "game/controls/control_bindings.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace game::controls {
namespace {

constexpr BindingDevice kKey = BindingDevice::Keyboard;
constexpr BindingDevice kPad = BindingDevice::Gamepad;

TEST(ControlBindingsTest, DefaultsAreReadableAndClashOnlyWhereActionsNeverMeet) {
    ControlBindings b;
    EXPECT_TRUE(b.IsDefault());
    EXPECT_EQ(b.Get("Jump", kKey), "space");
    EXPECT_EQ(b.Get("Shoot", kPad), "RightTrigger");
    std::set<std::string> ids;
    for (const ActionInfo& a : Actions()) {
        EXPECT_TRUE(ids.insert(std::string(a.id)).second) << "listed twice: " << a.id;
        EXPECT_TRUE(ValidFor(kKey, b.Get(a.id, kKey))) << a.id;
        // "none" has to pass as valid for the pad, since stick-driven moves hold it by default.
        EXPECT_TRUE(ValidFor(kPad, b.Get(a.id, kPad))) << a.id;
    }
    // Fists and guns share the mouse buttons by design; a stick-driven move has no pad button.
    EXPECT_EQ(b.Get("Punch", kKey), b.Get("Shoot", kKey));
    EXPECT_EQ(b.Get("MoveForward", kPad), "none");
}

// Set gives the action its new control and hands its old one to any action that held the new one
// and can be in use at the same time. Jump takes "q" from Roll, so Roll gets "space". Actions used
// in different situations may share a control, so the same call can change one holder and leave
// another alone.
TEST(ControlBindingsTest, RebindingSwapsWithTheActionsItWouldClashWith) {
    struct Case {
        const char* action;
        BindingDevice device;
        const char* name;
        const char* other;       // an action holding NAME before
        const char* otherAfter;  // what it holds after
    } cases[] = {
        {"Jump", kKey, "q", "Roll", "space"},
        {"Jump", kPad, "joystick button 1", "Roll", "joystick button 0"},
        // With a gun in hand: Shoot takes the right button from Aim...
        {"Shoot", kKey, "mouse 1", "Aim", "mouse 0"},
        // ...but Block, used only with empty hands, keeps it.
        {"Shoot", kKey, "mouse 1", "Block", "mouse 1"},
        {"Weapon1", kKey, "w", "MoveForward", "1"},
        {"Reload", kPad, "LeftTrigger", "Aim", "joystick button 2"},
        // At the wheel: the hand brake takes W from the accelerator, not from walking...
        {"HandBrake", kKey, "w", "Accelerate", "space"},
        {"HandBrake", kKey, "w", "MoveForward", "w"},
        // ...and the helicopter's controls are in the same seat as the car's.
        {"HeliUp", kKey, "space", "HandBrake", "up"},
        {"HeliUp", kKey, "space", "Jump", "space"},
    };
    for (const Case& c : cases) {
        // A fresh table per case keeps an earlier swap from changing who holds what.
        ControlBindings b;
        ASSERT_TRUE(b.Set(c.action, c.device, c.name)) << c.action << " " << c.name;
        EXPECT_EQ(b.Get(c.action, c.device), c.name);
        EXPECT_EQ(b.Get(c.other, c.device), c.otherAfter) << c.action << " <- " << c.name;
        EXPECT_FALSE(b.IsDefault());
    }
}

// Names must match exactly: a capital letter or a leading space is enough for refusal. A real name
// for the other device is refused too, as are an unknown action and a pad button for a move that
// belongs to the stick.
TEST(ControlBindingsTest, RefusesWhatTheDeviceCannotReadAndChangesNothing) {
    struct Case {
        const char* action;
        BindingDevice device;
        const char* name;
    } cases[] = {
        {"Jump", kKey, "joystick button 3"},
        {"Jump", kPad, "space"},
        {"Jump", kKey, "LeftTrigger"},
        {"Jump", kKey, "Space"},
        {"Jump", kKey, " space"},
        {"Jump", kKey, "banana"},
        {"Jump", kKey, ""},
        {"Dance", kKey, "j"},
        {"MoveForward", kPad, "joystick button 3"},
    };
    for (const Case& c : cases) {
        ControlBindings b;
        EXPECT_FALSE(b.Set(c.action, c.device, c.name)) << c.action << " '" << c.name << "'";
        // A refused Set must not leave a half-done swap behind, so the whole table is compared
        // with the defaults.
        EXPECT_TRUE(b.IsDefault()) << c.action << " '" << c.name << "'";
    }
}

TEST(ControlBindingsTest, ResetBringsEveryDefaultBack) {
    ControlBindings b;
    b.Set("Jump", kKey, "j");
    b.Set("Aim", kPad, "joystick button 4");
    b.ResetToDefaults();
    EXPECT_TRUE(b.IsDefault());
    EXPECT_EQ(b.Get("Jump", kKey), "space");
    // Aim was put on the button that is Block's default; after the reset Block must still hold it.
    EXPECT_EQ(b.Get("Block", kPad), "joystick button 4");
}

TEST(ControlBindingsTest, NamesShownToThePlayer) {
    struct Case {
        const char* name;
        const char* shown;
    } cases[] = {
        {"left shift", "Left Shift"},
        {"mouse 0", "Left Mouse"},
        {"mouse 1", "Right Mouse"},
        {"joystick button 0", "A"},
        {"joystick button 7", "Start"},
        {"RightTrigger", "RT"},
        {"f1", "F1"},
        {"page up", "Page Up"},
        {"return", "Enter"},
        {"none", "-"},
        {"/", "/"},
        {"[5]", "[5]"},
    };
    // Mouse buttons, pad controls and "return" have labels of their own; the other key names here
    // get a capital on each word, and symbols pass through unchanged.
    for (const Case& c : cases) EXPECT_EQ(DisplayName(c.name), c.shown) << c.name;
}

}  // namespace
}  // namespace game::controls

#include "game/controls/binding_hint.h"

namespace game::controls {
namespace {

// A placeholder with a known action becomes the control's display name. If it is unbound on the
// device it vanishes along with the space after it, so "{Weapon1} Pistol" gives "Pistol", while a
// stick-driven move reads "Left stick". Unknown actions and unclosed braces or brackets stay as
// written. A closed bracket pair loses its brackets, or its whole text when a control inside it is
// unbound.
TEST(BindingHintTest, NamesTheBindingOfTheDeviceInUse) {
    ControlBindings& current = ControlBindings::Current();
    current.ResetToDefaults();
    struct Case {
        const char* format;
        BindingDevice device;
        const char* shown;
    } cases[] = {
        {"{Holster} Holster", BindingDevice::Keyboard, "H Holster"},
        {"{Holster} Holster", BindingDevice::Gamepad, "D-pad Left Holster"},
        {"{Weapon1} Pistol", BindingDevice::Gamepad, "Pistol"},  // unbound on the pad
        {"Jump: {Jump}, aim: {Aim}", BindingDevice::Gamepad, "Jump: A, aim: LT"},
        {"{MoveForward} to run", BindingDevice::Gamepad, "Left stick to run"},
        {"{Dance} {Jump", BindingDevice::Keyboard, "{Dance} {Jump"},
        {"{Move} to move", BindingDevice::Keyboard, "WASD to move"},
        {"{Move} to move", BindingDevice::Gamepad, "Left stick to move"},
        // A sentence naming a key the device lacks goes whole; one whose keys it has stays.
        {"[Press {Weapon1} for the pistol. ]Hold {Aim} to aim.", BindingDevice::Gamepad, "Hold LT to aim."},
        {"[Press {Weapon1} for the pistol. ]Hold {Aim} to aim.", BindingDevice::Keyboard,
         "Press 1 for the pistol. Hold Right Mouse to aim."},
        {"[{Jump} jumps] [{Dance}", BindingDevice::Keyboard, "Space jumps [{Dance}"},
    };
    for (const Case& c : cases) EXPECT_EQ(FormatHint(c.format, c.device), c.shown) << c.format;
    current.Set("Holster", BindingDevice::Keyboard, "g");
    EXPECT_EQ(FormatHint("{Holster} Holster", BindingDevice::Keyboard), "G Holster");
    current.Set("MoveForward", BindingDevice::Keyboard, "up");
    current.Set("MoveLeft", BindingDevice::Keyboard, "none");
    // Single letters run together as in WASD, but with a longer name among them slashes separate
    // the parts. The unbound left move is left out.
    EXPECT_EQ(FormatHint("{Move} to move", BindingDevice::Keyboard), "Up/S/D to move");
    // The table outlives this test, so it goes back to the defaults for whatever runs next.
    current.ResetToDefaults();
}

}  // namespace
}  // namespace game::controls
