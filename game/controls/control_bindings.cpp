/*
 * Holds the table of actions with their default bindings, and the player's current names for each
 * action on keyboard and pad. IndexOf() turns an action id into a table position, and the same
 * position selects the slot in keyboard_ and gamepad_. Set() checks a name with ValidFor() and
 * swaps bindings to avoid conflicts, while DisplayName() turns a stored name into what the player
 * sees. Current() is the shared instance that game code reads. Changing a slot does not advance
 * Version(), so MarkChanged() has to be called for watchers such as BindingHint to notice.
 */
#include "game/controls/control_bindings.h"

#include <cctype>

#include "engine/core/check.h"
#include "engine/input/key_code.h"

namespace game::controls {
namespace {

// clang-format off
constexpr ActionInfo kActions[] = {
    {"MoveForward",  "Move forward",        kAlways, "w",          "",                   true, "Left stick"},
    {"MoveBack",     "Move back",           kAlways, "s",          "",                   true, "Left stick"},
    {"MoveLeft",     "Move left",           kAlways, "a",          "",                   true, "Left stick"},
    {"MoveRight",    "Move right",          kAlways, "d",          "",                   true, "Left stick"},
    {"Sprint",       "Sprint (hold)",       kAlways, "left shift", "joystick button 8"},
    {"Crouch",       "Crouch",              kAlways, "c",          "joystick button 9"},
    {"Jump",         "Jump",                kAlways, "space",      "joystick button 0"},
    {"Roll",         "Roll",                kAlways, "q",          "joystick button 1"},
    // Not Guide: desktops and game launchers keep that button for themselves.
    {"Strafe",       "Strafe",              kAlways, "t",          "joystick button 6"},
    {"Action",       "Ladder / action",     kAlways, "e",          "joystick button 0"},
    {"Holster",      "Draw / holster",      kAlways, "h",          "joystick button 13"},
    {"Punch",        "Punch",               kFists,  "mouse 0",    "joystick button 5"},
    {"StrongAttack", "Strong attack",       kAlways, "f",          "joystick button 3"},
    {"Block",        "Block (hold)",        kFists,  "mouse 1",    "joystick button 4"},
    {"Aim",          "Aim (hold)",          kGun,    "mouse 1",    "LeftTrigger"},
    {"Shoot",        "Shoot",               kGun,    "mouse 0",    "RightTrigger"},
    {"Reload",       "Reload",              kGun,    "r",          "joystick button 2"},
    {"Scope",        "Sniper scope",        kGun,    "z",          "joystick button 12"},
    {"CameraSide",   "Shoulder side",       kGun,    "v",          "joystick button 11"},
    {"Weapon1",      "Pistol",              kAlways, "1",          "none"},
    {"Weapon2",      "Rifle",               kAlways, "2",          "none"},
    {"Weapon3",      "Sniper rifle",        kAlways, "3",          "none"},
    {"Weapon4",      "Rocket launcher",     kAlways, "4",          "none"},
    {"NextWeapon",   "Next weapon",         kAlways, "x",          "joystick button 14"},
    {"Pause",        "Pause",               kAlways, "escape",     "joystick button 7"},
    {"FreePointer",  "Free the pointer (hold)", kAlways, "left alt", "none"},
    // Shares the pad's d-pad right with Next weapon: a hint waiting for it owns the button.
    {"HintNext",     "Next tutorial hint",  kHint,   "return",     "joystick button 14"},
    // Vehicles. Getting in is the door's action of the moment: it shares E with the ladder's
    // action and Y with the strong attack (a car door and a ladder are never within reach at once,
    // and near a door Y gets in instead of striking).
    {"EnterVehicle", "Get in a vehicle",    kAlways, "e",          "joystick button 3"},
    // In a vehicle. The helicopter flies on the same pedals and wheel (nose down and up, turn),
    // with the arrow keys to climb, descend and slide; the car also reads the arrows as pedals and
    // wheel (fixed, beside the bindings).
    {"Accelerate",   "Accelerate / nose down", kDriving, "w",      "RightTrigger"},
    {"BrakeReverse", "Brake, reverse / nose up", kDriving, "s",    "LeftTrigger"},
    {"SteerLeft",    "Steer / turn left",   kDriving, "a",          "", true, "Left stick"},
    {"SteerRight",   "Steer / turn right",  kDriving, "d",          "", true, "Left stick"},
    {"HandBrake",    "Hand brake",          kDriving, "space",      "joystick button 0"},
    {"GearHold",     "Hold gears (hold)",   kDriving, "left shift", "joystick button 4"},
    {"CarJump",      "Hop",                 kDriving, "left ctrl",  "joystick button 5"},
    {"CameraView",   "Switch camera view",  kDriving, "c",          "joystick button 11"},
    {"ExitVehicle",  "Get out",             kDriving, "e",          "joystick button 3"},
    {"HeliUp",       "Climb (helicopter)",  kDriving, "up",         "joystick button 2"},
    {"HeliDown",     "Descend (helicopter)", kDriving, "down",      "joystick button 1"},
    {"HeliStrafeLeft",  "Slide left (helicopter)", kDriving, "left", "joystick button 13"},
    {"HeliStrafeRight", "Slide right (helicopter)", kDriving, "right", "joystick button 14"},
};
// clang-format on

constexpr std::size_t kActionCount = std::size(kActions);

// A linear search in which the first match wins, so ids must be unique. An unknown id gives no
// value.
std::optional<std::size_t> IndexOf(std::string_view id) {
    for (std::size_t i = 0; i < kActionCount; ++i)
        if (kActions[i].id == id) return i;
    return std::nullopt;
}

bool IsTrigger(std::string_view name) { return name == "LeftTrigger" || name == "RightTrigger"; }

// The range must stay in step with the labels in DisplayName(), which has one entry for each of
// buttons 0 to 19.
bool IsPadButton(engine::KeyCode code) {
    return code >= engine::KeyCode::JoystickButton0 && code <= engine::KeyCode::JoystickButton19;
}

// A string that lives as long as the program, so that Get() can return a reference to it for an
// unknown action.
const std::string kNone = "none";

}  // namespace

std::span<const ActionInfo> Actions() { return kActions; }

// The pointer leads into the constant table, so it stays valid; it is null for an unknown id.
const ActionInfo* FindAction(std::string_view id) {
    const auto i = IndexOf(id);
    return i ? &kActions[*i] : nullptr;
}

bool ValidFor(BindingDevice device, std::string_view name) {
    if (name == "none") return true;
    // Triggers are tested before the key lookup because they are axis names, and they are accepted
    // for the pad only.
    if (device == BindingDevice::Gamepad && IsTrigger(name)) return true;
    // Only the engine's own spelling: a saved "Space" or " space" is not a name this game wrote.
    const auto code = engine::KeyCodeFromName(name);
    // A name that maps to KeyCode::None is refused here, which leaves "none" as the one spelling
    // for an unbound action.
    if (!code || *code == engine::KeyCode::None || engine::KeyName(*code) != name) return false;
    // The keyboard side takes whatever is not a pad button, so mouse buttons count as keyboard
    // bindings.
    return device == BindingDevice::Gamepad ? IsPadButton(*code) : !IsPadButton(*code);
}

std::string DisplayName(std::string_view name) {
    // Indexed by pad button number: "joystick button 13" is entry 13, "D-pad Left". The order must
    // therefore follow the key codes.
    static constexpr std::string_view kPad[] = {"A",     "B",        "X",          "Y",          "LB",
                                                "RB",    "Back",     "Start",      "LS (click)", "RS (click)",
                                                "Guide", "D-pad Up", "D-pad Down", "D-pad Left", "D-pad Right",
                                                "Misc",  "Paddle 1", "Paddle 2",   "Paddle 3",   "Paddle 4"};
    static constexpr std::string_view kMouse[] = {"Left Mouse", "Right Mouse", "Middle Mouse", "Mouse 4", "Mouse 5"};
    // MoveLabel() and FillActions() compare against this "-" to recognise an unbound action, so it
    // cannot be changed here alone.
    if (name.empty() || name == "none") return "-";
    if (name == "LeftTrigger") return "LT";
    if (name == "RightTrigger") return "RT";
    if (name == "return") return "Enter";  // what the key says on most keyboards
    const auto code = engine::KeyCodeFromName(name);
    // A name the engine does not know is shown as it is rather than hidden.
    if (!code) return std::string(name);
    if (IsPadButton(*code))
        return std::string(kPad[static_cast<int>(*code) - static_cast<int>(engine::KeyCode::JoystickButton0)]);
    if (*code >= engine::KeyCode::Mouse0 && *code <= engine::KeyCode::Mouse4)
        return std::string(kMouse[static_cast<int>(*code) - static_cast<int>(engine::KeyCode::Mouse0)]);
    // Words get capitals ("left shift" -> "Left Shift", "f1" -> "F1"); signs stay as they are.
    std::string shown(name);
    // True at the first character and after each blank, so only the first letter of a word is
    // raised.
    bool start = true;
    for (char& c : shown) {
        if (start && std::isalpha(static_cast<unsigned char>(c))) c = static_cast<char>(std::toupper(c));
        start = c == ' ';
    }
    return shown;
}

ControlBindings::ControlBindings() {
    static_assert(kActionCount <= kMaxActions, "raise kMaxActions");
    // Fills the slots from the table, so a new object never starts with empty names.
    ResetToDefaults();
}

// The reference leads to the live slot, so a later Set() or ResetToDefaults() changes the text
// behind it; copy it to keep the old name.
const std::string& ControlBindings::Get(std::string_view action, BindingDevice device) const {
    const auto i = IndexOf(action);
    if (!NS_CHECK(i.has_value(), "ControlBindings: no action '" + std::string(action) + "'")) return kNone;
    return device == BindingDevice::Keyboard ? keyboard_[*i] : gamepad_[*i];
}

// Binds an action and hands its old name to the actions that held the new one. From the defaults,
// setting Jump to "q" on the keyboard gives Roll "space". Returns false, with nothing changed, for
// an unknown action, an invalid name or a fixed pad binding.
bool ControlBindings::Set(std::string_view action, BindingDevice device, std::string_view name) {
    const auto i = IndexOf(action);
    if (!i || !ValidFor(device, name)) return false;
    if (device == BindingDevice::Gamepad && kActions[*i].padFixed) return false;
    std::string& slot = Slot(*i, device);
    // Setting the name already held succeeds without a swap, so actions that share it by default
    // keep sharing it.
    if (slot == name) return true;
    const std::string old = slot;
    // Any number of actions may be unbound at once. Without this test, unbinding one would give
    // its old key to the others that are unbound.
    if (name != "none")
        for (std::size_t j = 0; j < kActionCount; ++j) {
            // Only actions whose situation bits overlap conflict; others may hold the same name,
            // as Punch and Shoot both do with "mouse 0".
            if (j == *i || (kActions[j].situation & kActions[*i].situation) == 0) continue;
            if (device == BindingDevice::Gamepad && kActions[j].padFixed) continue;
            // The loop goes on after a match because several actions can share a name: setting
            // Jump to "e" from the defaults gives "space" to both Action and EnterVehicle.
            if (Slot(j, device) == name) Slot(j, device) = old;
        }
    slot = std::string(name);
    return true;
}

void ControlBindings::ResetToDefaults() {
    for (std::size_t i = 0; i < kActionCount; ++i) {
        keyboard_[i] = std::string(kActions[i].keyboard);
        // Fixed pad actions have an empty name in the table but store "none", a name that
        // ValidFor() accepts.
        gamepad_[i] = kActions[i].padFixed ? std::string("none") : std::string(kActions[i].gamepad);
    }
}

bool ControlBindings::IsDefault() const {
    for (std::size_t i = 0; i < kActionCount; ++i) {
        if (keyboard_[i] != kActions[i].keyboard) return false;
        // Fixed pad slots are skipped because their stored "none" differs from the table's empty
        // text, and comparing them would make this return false even right after a reset.
        if (!kActions[i].padFixed && gamepad_[i] != kActions[i].gamepad) return false;
    }
    return true;
}

namespace {
// One counter for the whole program, not one for each ControlBindings object.
unsigned version = 0;
}

// Built with the defaults on the first call; every later call returns the same object, so edits
// made through the reference are seen by all readers.
ControlBindings& ControlBindings::Current() {
    static ControlBindings current;
    return current;
}

unsigned ControlBindings::Version() { return version; }
// Call this after the edits are done. Watchers compare for a different number, so several edits
// can share one call.
void ControlBindings::MarkChanged() { ++version; }

}  // namespace game::controls
