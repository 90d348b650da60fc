/*
 * Reads the vehicle controls afresh on each call, from the action bindings, the pad's stick and
 * the mouse. Each reading depends on VehicleInputOpen and gives 0 while the play has no input.
 * Results are tested for finiteness, so callers get no NaN.
 */
#include "game/vehicles/driving/vehicle_input.h"

#include <cmath>
#include <string>

#include "engine/input/axis_def.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/math/mathf.h"
#include "game/controls/binding_reader.h"
#include "game/controls/control_bindings.h"
#include "game/controls/play_input_gate.h"

namespace game::driving {
namespace {

constexpr const char* kStickX = "VehicleStickX";
constexpr const char* kStickY = "VehicleStickY";

void DefineStick(const char* name, engine::GamepadAxis axis) {
    // An axis already defined under this name is left as it is, so the call before every stick
    // read defines it once.
    if (engine::InputSystem::HasAxis(name)) return;
    engine::AxisDef def;
    def.name = name;
    def.type = engine::AxisType::JoystickAxis;
    def.axis = static_cast<int>(axis);
    def.dead = 0.19f;
    def.sensitivity = 1.0f;
    engine::InputSystem::DefineAxis(def);
}

float Finite(float v) { return std::isfinite(v) ? engine::Mathf::Clamp(v, -1.0f, 1.0f) : 0.0f; }

float StickAxis(const char* name) {
    // The engine's stick y already reads up as positive.
    DefineStick(kStickX, engine::GamepadAxis::LeftX);
    DefineStick(kStickY, engine::GamepadAxis::LeftY);
    return Finite(engine::Input::GetAxisRaw(name));
}

}  // namespace

bool VehicleInputOpen() { return game::controls::PlayHasInput(); }

float BindingAmount(std::string_view action) {
    if (!VehicleInputOpen()) return 0.0f;
    using game::controls::BindingDevice;
    const std::string& pad = game::controls::ControlBindings::Current().Get(action, BindingDevice::Gamepad);
    float amount = game::controls::BindingHeld(action) ? 1.0f : 0.0f;
    // A bound trigger counts by its pull: with nothing held and the trigger at 0.4 the amount is
    // 0.4, while a held key gives 1.
    if ((pad == "LeftTrigger" || pad == "RightTrigger") && engine::InputSystem::HasAxis(pad))
        amount = engine::Mathf::Max(amount, Finite(engine::Input::GetAxisRaw(pad)));
    return engine::Mathf::Clamp01(amount);
}

float BindingAxis(std::string_view negative, std::string_view positive) {
    // Opposite actions cancel: 1 against 0.25 gives 0.75, and both fully held give 0.
    return Finite(BindingAmount(positive) - BindingAmount(negative));
}

float LeftStickX() { return VehicleInputOpen() ? StickAxis(kStickX) : 0.0f; }
float LeftStickY() { return VehicleInputOpen() ? StickAxis(kStickY) : 0.0f; }

float MouseX() {
    if (!VehicleInputOpen() || !engine::Input::mouseMovementEnabled) return 0.0f;
    // Not clamped like the stick, since this is a movement and may exceed 1.
    const float x = engine::Input::GetAxisRaw("Mouse X");
    return std::isfinite(x) ? x : 0.0f;
}

}  // namespace game::driving
