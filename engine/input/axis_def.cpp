/*
 * Defines input axes, checks their settings and does the arithmetic that turns raw input into axis
 * values. Small builders prepare key, button, stick and mouse axes, from which the default set is
 * made. Sanitized refuses a definition that cannot work and repairs one that merely has bad
 * numbers or keys. StepKeyAxis and ApplyDeadZone keep no state: the caller passes in the current
 * value and stores the result.
 */
#include "engine/input/axis_def.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {
namespace {

// Landing exactly on the target once it is within reach prevents overshooting and jittering around
// it.
float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

// The accepted range includes 0 but not the upper limit. Infinity is rejected even when the limit
// is infinite, because the value itself must be finite.
void Repair(const std::string& axis, const char* field, float& value, float fallback, float upper) {
    if (std::isfinite(value) && value >= 0.0f && value < upper) return;
    Debug::LogWarning("Input axis '" + axis + "': " + field + " must be a number from 0" +
                      (std::isinf(upper) ? std::string() : " up to below " + std::to_string(upper)) + "; using " +
                      std::to_string(fallback));
    value = fallback;
}

AxisDef Keys(std::string name, KeyCode neg, KeyCode pos, KeyCode altNeg, KeyCode altPos) {
    AxisDef def;
    def.name = std::move(name);
    def.negativeButton = neg;
    def.positiveButton = pos;
    def.altNegativeButton = altNeg;
    def.altPositiveButton = altPos;
    def.snap = true;
    return def;
}

// A button reads as a key axis that jumps straight to 0 or 1.
AxisDef Button(std::string name, KeyCode key, KeyCode alt = KeyCode::None) {
    AxisDef def;
    def.name = std::move(name);
    def.positiveButton = key;
    def.altPositiveButton = alt;
    // At 60 steps a second this allows a change of about 16.7 per step, far more than the 1
    // between released and pressed, so the value arrives in a single step.
    def.gravity = 1000.0f;
    def.sensitivity = 1000.0f;
    return def;
}

AxisDef Stick(std::string name, GamepadAxis axis) {
    AxisDef def;
    def.name = std::move(name);
    def.type = AxisType::JoystickAxis;
    def.axis = static_cast<int>(axis);
    def.dead = 0.19f;
    def.sensitivity = 1.0f;
    def.gravity = 0.0f;
    return def;
}

AxisDef Mouse(std::string name, MouseAxis axis) {
    AxisDef def;
    def.name = std::move(name);
    def.type = AxisType::MouseMovement;
    def.axis = static_cast<int>(axis);
    def.dead = 0.0f;
    def.sensitivity = kDefaultMouseSensitivity;
    def.gravity = 0.0f;
    return def;
}

}  // namespace

bool AxisDef::HasButtons() const {
    return negativeButton != KeyCode::None || positiveButton != KeyCode::None || altNegativeButton != KeyCode::None ||
           altPositiveButton != KeyCode::None;
}

bool AxisDef::Uses(KeyCode code) const {
    // Unbound slots hold None, so without the first test asking for None would match nearly every
    // axis.
    return code != KeyCode::None &&
           (negativeButton == code || positiveButton == code || altNegativeButton == code || altPositiveButton == code);
}

// Works on its own copy, so the caller's definition stays as it was. An empty name or an axis
// number out of range has no sensible substitute and yields nullopt; bad keys and numbers are
// replaced with a warning.
std::optional<AxisDef> Sanitized(AxisDef def) {
    if (def.name.empty()) {
        Debug::LogError("Input axis refused: an axis needs a name");
        return std::nullopt;
    }
    // The 1 for key axes is only a filler, as the range check below skips that type.
    const int axisLimit = def.type == AxisType::MouseMovement  ? 3
                          : def.type == AxisType::JoystickAxis ? kGamepadAxisCount
                                                               : 1;
    if (def.type != AxisType::KeyOrMouseButton && (def.axis < 0 || def.axis >= axisLimit)) {
        Debug::LogError("Input axis '" + def.name + "' refused: axis " + std::to_string(def.axis) +
                        " does not exist (0 to " + std::to_string(axisLimit - 1) + ")");
        return std::nullopt;
    }
    // Iterating over pointers lets the loop unbind a bad key in place.
    for (KeyCode* key : {&def.negativeButton, &def.positiveButton, &def.altNegativeButton, &def.altPositiveButton}) {
        const int k = static_cast<int>(*key);
        if (k < 0 || k >= kKeyCodeCount) {
            Debug::LogWarning("Input axis '" + def.name + "': key code " + std::to_string(k) +
                              " does not exist; unbound");
            *key = KeyCode::None;
        }
    }
    constexpr float kUnbounded = INFINITY;
    Repair(def.name, "gravity", def.gravity, 3.0f, kUnbounded);
    Repair(def.name, "sensitivity", def.sensitivity, 1.0f, kUnbounded);
    // A dead zone below 1 keeps the divisor in ApplyDeadZone above zero.
    Repair(def.name, "dead", def.dead, 0.001f, 1.0f);
    return def;
}

// Moves towards a held target at the sensitivity rate and falls back to zero at the gravity rate.
// With sensitivity 3 and dt 0.1, going from 0.6 towards -1 gives -0.3 with snap and 0.3 without.
float StepKeyAxis(const AxisDef& def, float current, float target, float dt) {
    // Written as a negation so that NaN is caught too; a zero, negative or infinite step leaves
    // the value alone.
    if (!(dt > 0.0f) || !std::isfinite(dt)) return current;
    if (target != 0.0f) {
        // Reversing with snap on starts from the middle instead of easing back through it.
        if (def.snap && current * target < 0.0f) current = 0.0f;
        return MoveTowards(current, target, def.sensitivity * dt);
    }
    const float next = MoveTowards(current, 0.0f, def.gravity * dt);
    // The dead zone applies only while the axis is falling back, so a small value on the way up is
    // not wiped out.
    return std::fabs(next) < def.dead ? 0.0f : next;
}

// What lies beyond the dead zone is stretched to start at 0, so there is no jump at its edge. With
// dead at 0.2, an input of 0.6 gives 0.4 / 0.8 = 0.5, and anything from 1 upwards gives 1. The
// sign is put back at the end.
float ApplyDeadZone(float value, float dead) {
    if (!std::isfinite(value)) return 0.0f;
    const float magnitude = std::fabs(value);
    if (magnitude <= dead) return 0.0f;
    const float scaled = std::fmin((magnitude - dead) / (1.0f - dead), 1.0f);
    return value < 0.0f ? -scaled : scaled;
}

// Names repeat on purpose of the list's layout: "Horizontal" is both a key axis and a stick axis,
// so a name does not identify a single entry. One button may also serve two names, as
// JoystickButton0 does for "Fire1" and "Submit".
std::vector<AxisDef> DefaultAxes() {
    using K = KeyCode;
    std::vector<AxisDef> axes;
    axes.push_back(Keys("Horizontal", K::LeftArrow, K::RightArrow, K::A, K::D));
    axes.push_back(Keys("Vertical", K::DownArrow, K::UpArrow, K::S, K::W));
    axes.push_back(Button("Fire1", K::LeftControl, K::Mouse0));
    axes.push_back(Button("Fire2", K::LeftAlt, K::Mouse1));
    axes.push_back(Button("Fire3", K::LeftShift, K::Mouse2));
    axes.push_back(Button("Jump", K::Space));
    axes.push_back(Mouse("Mouse X", MouseAxis::X));
    axes.push_back(Mouse("Mouse Y", MouseAxis::Y));
    axes.push_back(Mouse("Mouse ScrollWheel", MouseAxis::ScrollWheel));
    axes.push_back(Stick("Horizontal", GamepadAxis::LeftX));
    axes.push_back(Stick("Vertical", GamepadAxis::LeftY));
    axes.push_back(Button("Fire1", K::JoystickButton0));
    axes.push_back(Button("Fire2", K::JoystickButton1));
    axes.push_back(Button("Fire3", K::JoystickButton2));
    axes.push_back(Button("Jump", K::JoystickButton3));
    axes.push_back(Button("Submit", K::Return, K::KeypadEnter));
    axes.push_back(Button("Submit", K::JoystickButton0));
    axes.push_back(Button("Cancel", K::Escape));
    axes.push_back(Button("Cancel", K::JoystickButton1));
    return axes;
}

}  // namespace engine
