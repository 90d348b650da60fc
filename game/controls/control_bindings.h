#pragma once
// ControlBindings: the player's bindings, one keyboard-and-mouse name and one game-pad name per
// action, as the Controls page lists them. Names are the engine's key names ("left shift",
// "mouse 0", "joystick button 3") or, for the pad, the triggers' axis names ("LeftTrigger",
// "RightTrigger"); "none" leaves an action unbound on that device. Movement on the pad is the
// left stick and the camera the right stick; those are not rebound.
//
// Invariants:
// - every action always holds a name its device can read: Set refuses anything else;
// - two actions that can be used at the same time never share a name on one device after a Set:
//   the one that held the name takes the old name of the action just rebound (a swap). Actions
//   that never meet (a punch with empty hands, a shot with a gun) may share, as the defaults do.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace game::controls {

enum class BindingDevice { Keyboard, Gamepad };

// When an action can be used: with empty hands, with a gun in hand, or always; or only while a
// tutorial hint waits for it, when the hint owns its key (the other actions on that key read
// nothing from it meanwhile, see ClaimBinding); or in a vehicle (a car, a bike or the helicopter:
// one situation, so a swap can never leave two vehicle actions on one key). Two actions clash when
// their situations overlap; on-foot actions never clash with vehicle ones, so W is both walking
// forward and the accelerator.
enum Situation : unsigned { kFists = 1, kGun = 2, kAlways = kFists | kGun, kHint = 4, kDriving = 8 };

struct ActionInfo {
    std::string_view id;     // stable: saved bindings are keyed by it
    std::string_view label;  // as the Controls page shows it
    unsigned situation;
    std::string_view keyboard;  // default bindings
    std::string_view gamepad;
    bool padFixed = false;  // the pad does this with a stick; padLabel says which
    std::string_view padLabel = {};
};

// Every action in the order the Controls page lists them.
std::span<const ActionInfo> Actions();
const ActionInfo* FindAction(std::string_view id);

// Whether DEVICE can read NAME ("none" included).
bool ValidFor(BindingDevice device, std::string_view name);

// What a player reads for NAME: "Left Shift", "Left Mouse", "A", "LT", "F1", "Space", "-".
std::string DisplayName(std::string_view name);

class ControlBindings {
public:
    ControlBindings();  // the defaults

    const std::string& Get(std::string_view action, BindingDevice device) const;
    // Binds ACTION on DEVICE to NAME, swapping with any action it clashes with. False (nothing
    // changes) for an unknown action, a name the device cannot read or a stick-driven pad action.
    bool Set(std::string_view action, BindingDevice device, std::string_view name);
    void ResetToDefaults();
    bool IsDefault() const;

    // The process-wide bindings the game plays with.
    static ControlBindings& Current();
    // Counts the changes of Current marked so far; whoever changes it calls MarkChanged.
    static unsigned Version();
    static void MarkChanged();

private:
    static constexpr std::size_t kMaxActions = 48;
    std::array<std::string, kMaxActions> keyboard_, gamepad_;
    std::string& Slot(std::size_t index, BindingDevice device) {
        return device == BindingDevice::Keyboard ? keyboard_[index] : gamepad_[index];
    }
};

}  // namespace game::controls
