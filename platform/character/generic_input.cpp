#include "platform/character/generic_input.h"

#include <cmath>

#include "engine/input/axis_def.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/key_code.h"
#include "platform/character/virtual_input.h"

namespace platform::character {
namespace {

enum class Edge { Held, Down, Up };

// A click on a widget belongs to the widget: the character neither punches nor shoots for it.
bool ClickOnUi(engine::KeyCode key) {
    const int button = static_cast<int>(key) - static_cast<int>(engine::KeyCode::Mouse0);
    return button >= 0 && button < engine::kMouseButtonCount && engine::Input::mouseButtonOnUi(button);
}

// A key name reads the key; anything else the engine's button of that axis name, which its keys,
// sticks and triggers press (with the engine's press and release thresholds, so held, down and up
// agree with each other).
bool DeviceButton(const std::string& name, Edge edge) {
    if (name.empty()) return false;
    // The name is resolved once per read and the key read by its code (reading it by name would
    // resolve it a second time).
    if (const auto key = engine::KeyCodeFromName(name)) {
        if (ClickOnUi(*key)) return false;
        switch (edge) {
            case Edge::Held: return engine::Input::GetKey(*key);
            case Edge::Down: return engine::Input::GetKeyDown(*key);
            case Edge::Up: return engine::Input::GetKeyUp(*key);
        }
    }
    switch (edge) {
        case Edge::Held: return engine::Input::GetButton(name);
        case Edge::Down: return engine::Input::GetButtonDown(name);
        case Edge::Up: return engine::Input::GetButtonUp(name);
    }
    return false;
}

float DeviceAxis(const std::string& name, bool raw) {
    if (name.empty()) return 0.0f;
    if (const auto key = engine::KeyCodeFromName(name))
        return engine::Input::GetKey(*key) && !ClickOnUi(*key) ? 1.0f : 0.0f;
    return raw ? engine::Input::GetAxisRaw(name) : engine::Input::GetAxis(name);
}

float Furthest(float a, float b) { return std::fabs(b) > std::fabs(a) ? b : a; }

}  // namespace

bool GenericInput::GetButton() const {
    if (!useInput) return false;
    return DeviceButton(keyboard, Edge::Held) || DeviceButton(joystick, Edge::Held) ||
           (!mobile.empty() && VirtualInput::GetButton(mobile));
}

bool GenericInput::GetButtonDown() const {
    if (!useInput) return false;
    return DeviceButton(keyboard, Edge::Down) || DeviceButton(joystick, Edge::Down) ||
           (!mobile.empty() && VirtualInput::GetButtonDown(mobile));
}

bool GenericInput::GetButtonUp() const {
    if (!useInput) return false;
    return DeviceButton(keyboard, Edge::Up) || DeviceButton(joystick, Edge::Up) ||
           (!mobile.empty() && VirtualInput::GetButtonUp(mobile));
}

float GenericInput::GetAxis() const {
    if (!useInput) return 0.0f;
    float pad = DeviceAxis(joystick, false);
    if (joystickAxisInvert) pad = -pad;
    float value = Furthest(DeviceAxis(keyboard, false), pad);
    if (!mobile.empty()) value = Furthest(value, VirtualInput::GetAxis(mobile));
    return value;
}

float GenericInput::GetAxisRaw() const {
    if (!useInput) return 0.0f;
    float pad = DeviceAxis(joystick, true);
    if (joystickAxisInvert) pad = -pad;
    float value = Furthest(DeviceAxis(keyboard, true), pad);
    if (!mobile.empty()) value = Furthest(value, VirtualInput::GetAxis(mobile));
    return value;
}

void DefineCharacterAxes() {
    auto stick = [](const char* name, engine::GamepadAxis axis, bool invert) {
        if (engine::InputSystem::HasAxis(name)) return;
        engine::AxisDef def;
        def.name = name;
        def.type = engine::AxisType::JoystickAxis;
        def.axis = static_cast<int>(axis);
        def.dead = 0.19f;
        def.sensitivity = 1.0f;
        def.invert = invert;
        engine::InputSystem::DefineAxis(def);
    };
    stick("RightStickX", engine::GamepadAxis::RightX, false);
    stick("RightStickY", engine::GamepadAxis::RightY, false);
    stick("LeftTrigger", engine::GamepadAxis::LeftTrigger, false);
    stick("RightTrigger", engine::GamepadAxis::RightTrigger, false);
}

}  // namespace platform::character
