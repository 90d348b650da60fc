#include "game/controls/binding_reader.h"

#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/key_code.h"

namespace game::controls {
namespace {

// Read every frame, so nothing here allocates. A trigger is the engine's button of its axis, which
// has a press and a release of its own; before the character package defined the trigger axes
// (the menus) no trigger is read, rather than warned about.
bool Reads(const std::string& name, bool down) {
    if (name.empty() || name == "none") return false;
    if (name == "LeftTrigger" || name == "RightTrigger") {
        if (!engine::InputSystem::HasAxis(name)) return false;
        return down ? engine::Input::GetButtonDown(name) : engine::Input::GetButton(name);
    }
    const auto code = engine::KeyCodeFromName(name);
    if (!code || *code == engine::KeyCode::None) return false;
    const int mouse = static_cast<int>(*code) - static_cast<int>(engine::KeyCode::Mouse0);
    if (mouse >= 0 && mouse < engine::kMouseButtonCount && engine::Input::mouseButtonOnUi(mouse)) return false;
    return down ? engine::Input::GetKeyDown(*code) : engine::Input::GetKey(*code);
}

// The one action that holds claims now and how many; a claim on another action replaces it.
std::string claimed;
int claims = 0;

// Whether ACTION must leave NAME on DEVICE to the claimed action.
bool ClaimedAway(std::string_view action, const std::string& name, BindingDevice device) {
    if (claims <= 0 || action == claimed || name == "none") return false;
    return ControlBindings::Current().Get(claimed, device) == name;
}

bool Reads(std::string_view action, bool down) {
    if (!FindAction(action)) return false;
    const ControlBindings& b = ControlBindings::Current();
    for (BindingDevice device : {BindingDevice::Keyboard, BindingDevice::Gamepad}) {
        const std::string& name = b.Get(action, device);
        if (!ClaimedAway(action, name, device) && Reads(name, down)) return true;
    }
    return false;
}

}  // namespace

bool BindingHeld(std::string_view action) { return Reads(action, false); }
bool BindingDown(std::string_view action) { return Reads(action, true); }

void ClaimBinding(std::string_view action) {
    if (!FindAction(action)) return;
    if (claimed != action) {
        claimed = std::string(action);
        claims = 0;
    }
    ++claims;
}

void ReleaseBinding(std::string_view action) {
    if (claimed == action && claims > 0) --claims;
}

BindingDevice HintDevice() {
    return engine::Input::lastDevice() == engine::InputDevice::Gamepad ? BindingDevice::Gamepad
                                                                       : BindingDevice::Keyboard;
}

std::string BindingLabel(std::string_view action) { return BindingLabel(action, HintDevice()); }

std::string BindingLabel(std::string_view action, BindingDevice device) {
    const ActionInfo* info = FindAction(action);
    if (!info) return "-";
    if (device == BindingDevice::Gamepad && info->padFixed) return std::string(info->padLabel);
    return DisplayName(ControlBindings::Current().Get(action, device));
}

}  // namespace game::controls
