#pragma once
// AxisDef: one entry of the named-axis table. Several entries may share a name (keys, a stick and
// the mouse all feeding "Horizontal"); the axis then reads whichever entry is pushed furthest.
// Key entries ease towards -1, 0 or 1 (sensitivity while pressed, gravity when released, snap
// jumping through zero on a reversal); stick entries ignore readings inside the dead zone and
// rescale the rest so the value still runs continuously up to 1; mouse entries report this
// frame's movement times sensitivity. Any entry with keys, a stick or a trigger also acts as a
// button of that name (a stick or trigger past kAnalogPress, either way).
//
// Invariants after Sanitized(): name is not empty; gravity, sensitivity >= 0; 0 <= dead < 1.

#include <optional>
#include <string>
#include <vector>

#include "engine/input/key_code.h"

namespace engine {

enum class AxisType { KeyOrMouseButton, MouseMovement, JoystickAxis };

// Which mouse reading a MouseMovement entry follows.
enum class MouseAxis { X = 0, Y = 1, ScrollWheel = 2 };

// Game-pad analogue controls, up and right positive, triggers 0 (released) to 1.
enum class GamepadAxis { LeftX, LeftY, RightX, RightY, LeftTrigger, RightTrigger, kCount };
inline constexpr int kGamepadAxisCount = static_cast<int>(GamepadAxis::kCount);

struct AxisDef {
    std::string name;
    KeyCode negativeButton = KeyCode::None;
    KeyCode positiveButton = KeyCode::None;
    KeyCode altNegativeButton = KeyCode::None;
    KeyCode altPositiveButton = KeyCode::None;
    float gravity = 3.0f;
    float dead = 0.001f;
    float sensitivity = 3.0f;
    bool snap = false;
    bool invert = false;
    AxisType type = AxisType::KeyOrMouseButton;
    int axis = 0;  // a MouseAxis or GamepadAxis value, by type

    bool HasButtons() const;
    bool Uses(KeyCode code) const;
};

// DEF with every bad number replaced by a safe value and a warning naming the field, or nullopt
// (and an error line) when it cannot be used at all: no name, or an axis number out of range.
std::optional<AxisDef> Sanitized(AxisDef def);

// One frame of a key entry easing from CURRENT towards TARGET (-1, 0 or 1) over DT seconds.
float StepKeyAxis(const AxisDef& def, float current, float target, float dt);

// A stick reading with the dead zone cut out: 0 inside it, rescaled to reach +-1 outside.
float ApplyDeadZone(float value, float dead);

// A stick or trigger read as a button presses beyond kAnalogPress and lets go only below
// kAnalogRelease: a trigger resting half way, or a shaky thumb, does not press it every other frame.
inline constexpr float kAnalogPress = 0.5f;
inline constexpr float kAnalogRelease = 0.3f;

// How far "Mouse X" and "Mouse Y" read per point of mouse movement in a fresh table.
inline constexpr float kDefaultMouseSensitivity = 0.1f;

// The table a fresh game starts with: Horizontal, Vertical, Fire1-3, Jump, Submit, Cancel,
// Mouse X, Mouse Y, Mouse ScrollWheel.
std::vector<AxisDef> DefaultAxes();

}  // namespace engine
