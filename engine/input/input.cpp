/*
 * Answers the game's questions about input from the shared InputState that InputSystem fills in.
 * Key and mouse button queries end in one lookup in the held, down or up bits. Axis queries go
 * through AxisValue, which finds the group of that name and asks EntryValue for each entry in it.
 * Button queries read flags that UpdateAxes worked out earlier, so they cost only the name lookup.
 */
#include "engine/input/input.h"

#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/input/input_state.h"

namespace engine {
namespace {

using namespace input_detail;

// InputSystem::Key refuses code 0, so slot 0 stays false. A code outside the table, say -1 or
// kKeyCodeCount, therefore reads as not pressed instead of indexing past the bitset.
std::size_t Index(KeyCode code) {
    const int i = static_cast<int>(code);
    return i > 0 && i < kKeyCodeCount ? static_cast<std::size_t>(i) : 0;  // 0 (None) is never held
}

KeyCode Named(std::string_view name) {
    if (auto code = KeyCodeFromName(name)) return *code;
    WarnUnknownOnce("key", name);
    return KeyCode::None;
}

// The pointer is good only until BuildGroups next clears the map. The kind is part of the
// warning's key, so one misspelt name asked for as an axis and as a button warns once for each.
const AxisGroup* Group(std::string_view name, std::string_view kind) {
    const InputState& s = State();
    auto it = s.groups.find(name);
    if (it != s.groups.end()) return &it->second;
    WarnUnknownOnce(kind, name);
    return nullptr;
}

float EntryValue(const InputState& s, std::size_t i, bool raw) {
    const AxisDef& def = s.axes[i];
    float value = 0.0f;
    switch (def.type) {
        case AxisType::KeyOrMouseButton: return raw ? s.raw[i] : s.smoothed[i];  // invert is already applied
        case AxisType::MouseMovement: {
            const float reading = def.axis == static_cast<int>(MouseAxis::X)   ? s.mouseDelta.x
                                  : def.axis == static_cast<int>(MouseAxis::Y) ? s.mouseDelta.y
                                                                               : s.scroll.y;
            // The wheel is exempt, so scrolling a menu still works while pointer movement is
            // switched off.
            if (!Input::mouseMovementEnabled && def.axis != static_cast<int>(MouseAxis::ScrollWheel)) return 0.0f;
            value = reading * def.sensitivity;
            break;
        }
        case AxisType::JoystickAxis:
            // The pad pushed furthest speaks for the entry: 0.4 on one and -0.7 on another, after
            // the dead zone, gives -0.7.
            for (const auto& [id, pad] : s.pads) {
                const float v = ApplyDeadZone(pad.axes[static_cast<std::size_t>(def.axis)], def.dead);
                if (std::fabs(v) > std::fabs(value)) value = v;
            }
            if (!raw) value *= def.sensitivity;
            break;
    }
    return def.invert ? -value : value;
}

float AxisValue(std::string_view name, bool raw) {
    const AxisGroup* group = Group(name, "axis");
    if (!group) return 0.0f;
    // An override replaces the result outright: sensitivity, invert and the raw flag have no
    // effect on it.
    if (group->override) return *group->override;
    const InputState& s = State();
    float best = 0.0f;
    for (std::size_t i : group->entries) {
        const float v = EntryValue(s, i, raw);
        // Comparing sizes keeps the sign, so 0.3 and -0.8 give -0.8. On a tie such as 1 and -1 the
        // entry defined first wins.
        if (std::fabs(v) > std::fabs(best)) best = v;
    }
    return best;
}

}  // namespace

bool Input::GetKey(KeyCode code) { return State().held[Index(code)]; }
bool Input::GetKeyDown(KeyCode code) { return State().down[Index(code)]; }
bool Input::GetKeyUp(KeyCode code) { return State().up[Index(code)]; }
bool Input::GetKey(std::string_view name) { return GetKey(Named(name)); }
bool Input::GetKeyDown(std::string_view name) { return GetKeyDown(Named(name)); }
bool Input::GetKeyUp(std::string_view name) { return GetKeyUp(Named(name)); }
bool Input::anyKey() { return State().held.any(); }
bool Input::anyKeyDown() { return State().down.any(); }

float Input::GetAxis(std::string_view name) { return AxisValue(name, false); }
float Input::GetAxisRaw(std::string_view name) { return AxisValue(name, true); }

bool Input::GetButton(std::string_view name) {
    const AxisGroup* group = Group(name, "button");
    return group && group->held;
}
bool Input::GetButtonDown(std::string_view name) {
    const AxisGroup* group = Group(name, "button");
    return group && group->down;
}
bool Input::GetButtonUp(std::string_view name) {
    const AxisGroup* group = Group(name, "button");
    return group && group->up;
}

// A button number without a key of its own becomes KeyCode::None, which reads as false.
bool Input::GetMouseButton(int button) { return GetKey(MouseButtonKey(button)); }
bool Input::GetMouseButtonDown(int button) { return GetKeyDown(MouseButtonKey(button)); }
bool Input::GetMouseButtonUp(int button) { return GetKeyUp(MouseButtonKey(button)); }

Vector3 Input::mousePosition() {
    const Vector2 p = State().mousePosition;
    return {p.x, p.y, 0.0f};
}
Vector2 Input::mouseScrollDelta() { return State().scroll; }

int Input::touchCount() { return static_cast<int>(State().touches.size()); }

Touch Input::GetTouch(int index) {
    const auto& touches = State().touches;
    // The test runs on the signed index, because -1 cast to size_t would become a huge number.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Debug::LogError("Input.GetTouch(" + std::to_string(index) + "): there are " + std::to_string(touches.size()) +
                        " touches this frame");
        return Touch{};
    }
    return touches[static_cast<std::size_t>(index)];
}

const Gyroscope& Input::gyro() { return State().gyro; }

std::vector<std::string> Input::GetJoystickNames() {
    std::vector<std::string> names;
    for (const auto& [id, pad] : State().pads) names.push_back(pad.name);
    return names;
}

InputDevice Input::lastDevice() { return State().lastDevice; }

bool Input::mouseButtonOnUi(int button) {
    return button >= 0 && button < kMouseButtonCount && State().mouseOnUi[static_cast<std::size_t>(button)];
}

}  // namespace engine
