#pragma once
// The state behind Input and InputSystem, shared by their two source files and nothing else.
// "Feed" fields follow events as they arrive; the others are the committed frame Input reports.

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/input/axis_def.h"
#include "engine/input/gyroscope.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "engine/input/touch.h"
#include "engine/math/vector2.h"

namespace engine::input_detail {

struct QueuedKey {
    KeyCode code;
    bool down;
};

// A pointer transition: a finger, or the left mouse button. asTouch is false for the mouse when
// simulated touches are off: it then reaches pointerEvents only.
struct QueuedPointer {
    int id;
    TouchPhase phase;
    Vector2 pixel;
    bool asTouch;
};

using Queued = std::variant<QueuedKey, QueuedPointer>;

// Every entry of one axis name, and the button that name makes: held while a key of an entry is
// held, the override is not 0, or a stick or trigger entry is pushed far enough (analogHeld).
struct AxisGroup {
    std::vector<std::size_t> entries;
    bool analogHeld = false;
    bool held = false;
    bool down = false;
    bool up = false;
    std::optional<float> override;
};

struct Pad {
    std::array<float, kGamepadAxisCount> axes{};
    std::uint32_t buttons = 0;
    std::string name;
};

inline constexpr std::size_t kQueueLimit = 4096;

struct InputState {
    std::bitset<kKeyCodeCount> held, down, up;
    Vector2 mousePosition{}, mouseDelta{}, scroll{};
    std::vector<Touch> touches;

    std::vector<AxisDef> axes;
    std::vector<float> smoothed, raw;  // per entry of axes
    std::map<std::string, AxisGroup, std::less<>> groups;

    std::vector<Queued> queue;
    bool queueOverflowWarned = false;
    std::bitset<kKeyCodeCount> feedHeld;
    Vector2 feedMousePosition{}, feedMouseDelta{}, feedScroll{};
    bool feedMouseKnown = false;
    bool feedMousePointer = false;  // the left button is down as a pointer
    bool feedMousePointerAsTouch = false;
    std::map<int, Vector2> feedTouches;  // fingers down, by id, at their last position
    std::map<int, Pad> pads;

    Gyroscope gyro;
    std::set<std::string, std::less<>> warned;

    InputDevice lastDevice = InputDevice::KeyboardMouse;
    // Per mouse button: the press now held began over the UI.
    std::array<bool, kMouseButtonCount> mouseOnUi{};
    std::function<bool(Vector2)> uiHitTest;
};

InputState& State();
void LoadDefaultAxes(InputState& s);
// Regroups the axis entries by name after the table changed.
void BuildGroups(InputState& s, bool keepOverrides);

// True (and a warning) the first time KIND NAME is asked for; false on later calls.
bool WarnUnknownOnce(std::string_view kind, std::string_view name);

}  // namespace engine::input_detail
