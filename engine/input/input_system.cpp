/*
 * Collects device events as they arrive and turns them into the frame that Input reports. The feed
 * methods update the feed fields at once and queue key and pointer transitions; BeginFrame applies
 * that queue, then UpdateAxes derives axes and buttons, and pointerEvents is raised last. A
 * transition that would change a key or finger twice in one frame goes back into the queue, so a
 * quick tap shows as a press in one frame and a release in the next. Stick readings skip the queue
 * and go straight into pads. Groups hold indices into the axis table, so adding or replacing
 * entries must be followed by BuildGroups.
 */
#include "engine/input/input_system.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/input/input_state.h"

namespace engine {
namespace input_detail {

// Overrides live inside the groups, so they are copied out before the clear and put back by name
// afterwards. One whose name has left the table is dropped.
void BuildGroups(InputState& s, bool keepOverrides) {
    std::map<std::string, float, std::less<>> overrides;
    if (keepOverrides)
        for (auto& [name, group] : s.groups)
            if (group.override) overrides[name] = *group.override;
    s.groups.clear();
    // Indexing by name creates the group at its first entry; later entries of that name join it in
    // table order.
    for (std::size_t i = 0; i < s.axes.size(); ++i) s.groups[s.axes[i].name].entries.push_back(i);
    for (auto& [name, value] : overrides)
        if (auto it = s.groups.find(name); it != s.groups.end()) it->second.override = value;
    // Resizing keeps the eased values of existing entries and starts new ones at 0. That is right
    // only while new entries are appended at the end of the table.
    s.smoothed.resize(s.axes.size(), 0.0f);
    s.raw.resize(s.axes.size(), 0.0f);
}

void LoadDefaultAxes(InputState& s) {
    s.axes = DefaultAxes();
    // Assigning, unlike the resize in BuildGroups, wipes values eased under the old table, which
    // would otherwise carry over to unrelated entries.
    s.smoothed.assign(s.axes.size(), 0.0f);
    s.raw.assign(s.axes.size(), 0.0f);
    BuildGroups(s, false);
}

InputState& State() {
    // Built on first use, so it does not depend on the order in which source files initialise.
    // LoadDefaultAxes takes the state as a parameter because calling State() in here would
    // re-enter the static while it is being built.
    static InputState state = [] {
        InputState s;
        LoadDefaultAxes(s);
        return s;
    }();
    return state;
}

bool WarnUnknownOnce(std::string_view kind, std::string_view name) {
    InputState& s = State();
    std::string key = std::string(kind) + '\n' + std::string(name);
    // The insert reports false when the pair is already in the set, which is what keeps later
    // calls quiet.
    if (!s.warned.insert(std::move(key)).second) return false;
    Debug::LogWarning("Input: unknown " + std::string(kind) + " '" + std::string(name) + "'; it reads as 0");
    return true;
}

}  // namespace input_detail

namespace {

using namespace input_detail;

bool Finite(Vector2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

void Enqueue(Queued event) {
    InputState& s = State();
    // Consecutive moves of one pointer carry nothing the last of them does not.
    if (auto* p = std::get_if<QueuedPointer>(&event); p && p->phase == TouchPhase::Moved && !s.queue.empty())
        if (auto* last = std::get_if<QueuedPointer>(&s.queue.back());
            last && last->id == p->id && last->phase == TouchPhase::Moved && last->asTouch == p->asTouch) {
            // Only the last queued event is merged, so a move never jumps across a press or
            // another pointer's event. Moves to 5 and then 9 leave one move to 9, and ApplyPointer
            // still gets the full distance because it measures from the touch's own position.
            last->pixel = p->pixel;
            return;
        }
    if (s.queue.size() >= kQueueLimit) {
        // Only a game that stopped calling BeginFrame gets here; keep memory bounded.
        if (!s.queueOverflowWarned)
            Debug::LogWarning("Input: more than " + std::to_string(kQueueLimit) +
                              " events arrived between two frames; later ones are dropped");
        s.queueOverflowWarned = true;
        return;
    }
    s.queue.push_back(event);
}

Touch* FindTouch(std::vector<Touch>& touches, int id) {
    for (Touch& t : touches)
        if (t.fingerId == id) return &t;
    return nullptr;
}

bool Ended(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }

// A transition that took effect this frame, held back until BeginFrame has finished the state its
// listeners may read.
struct Raised {
    int id;
    TouchPhase phase;
    Vector2 pixel;
};

// Applies one pointer transition to the touches; false when it must wait for the next frame
// because that finger already changed state (began or ended) in this one.
bool ApplyPointer(InputState& s, const QueuedPointer& p, std::vector<Raised>& raised) {
    // No touch is kept for this pointer, so nothing has to wait: its press and release may both be
    // raised in one frame.
    if (!p.asTouch) {
        raised.push_back({p.id, p.phase, p.pixel});
        return true;
    }
    Touch* t = FindTouch(s.touches, p.id);
    switch (p.phase) {
        case TouchPhase::Began:
            // The ended touch stays in the list for this frame so the game can see it; a new touch
            // with the same id waits until it has been removed.
            if (t && Ended(t->phase)) return false;
            if (!t) {
                s.touches.push_back(Touch{p.id, p.pixel, Vector2{}, TouchPhase::Began});
                raised.push_back({p.id, TouchPhase::Began, p.pixel});
                return true;
            }
            [[fallthrough]];  // a finger already down that "begins" again has only moved
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (!t) return true;
            if (Ended(t->phase)) return false;
            if (p.pixel == t->position) return true;
            // Adds up over the frame: moving from 10 to 14 and then to 20 gives 4 + 6 = 10.
            t->deltaPosition += p.pixel - t->position;
            t->position = p.pixel;
            // A touch that moves in its first frame stays Began, or the game would never see it
            // start.
            if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
            raised.push_back({p.id, TouchPhase::Moved, p.pixel});
            return true;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            // An end for an unknown or already ended finger is used up without effect; one for a
            // finger that began this frame waits, so Began is seen first.
            if (!t || Ended(t->phase)) return true;
            if (t->phase == TouchPhase::Began) return false;
            t->deltaPosition += p.pixel - t->position;
            t->position = p.pixel;
            t->phase = p.phase;
            raised.push_back({p.id, p.phase, p.pixel});
            return true;
    }
    return true;
}

// Applies one key transition; false when it must wait because the key already changed this frame.
bool ApplyKey(InputState& s, const QueuedKey& k) {
    // The cast needs no range check because Key lets only codes from 1 to kKeyCodeCount - 1 into
    // the queue.
    const auto i = static_cast<std::size_t>(k.code);
    if (k.down) {
        // A repeated press of a held key counts as applied, so it sets no second down flag and
        // does not hold up the queue.
        if (s.held[i]) return true;
        if (s.up[i]) return false;
        s.held[i] = s.down[i] = true;
    } else {
        if (!s.held[i]) return true;
        if (s.down[i]) return false;
        s.held[i] = false;
        s.up[i] = true;
    }
    return true;
}

void UpdateAxes(InputState& s, float dt) {
    auto held = [&](KeyCode code) { return code != KeyCode::None && s.held[static_cast<std::size_t>(code)]; };
    for (std::size_t i = 0; i < s.axes.size(); ++i) {
        const AxisDef& def = s.axes[i];
        if (def.type != AxisType::KeyOrMouseButton) continue;
        // Opposite keys cancel to 0, while a main and an alternative key on the same side still
        // count as 1.
        float target = (held(def.positiveButton) || held(def.altPositiveButton) ? 1.0f : 0.0f) -
                       (held(def.negativeButton) || held(def.altNegativeButton) ? 1.0f : 0.0f);
        if (def.invert) target = -target;
        s.raw[i] = target;
        // Also runs with a target of 0, since that is how a released axis eases back.
        s.smoothed[i] = StepKeyAxis(def, s.smoothed[i], target, dt);
    }
    for (auto& [name, group] : s.groups) {
        // An override of 0 does not press the button by itself, but keys and sticks of the group
        // still can.
        bool now = group.override && *group.override != 0.0f;
        float analog = 0.0f;
        for (std::size_t i : group.entries) {
            const AxisDef& def = s.axes[i];
            now = now || held(def.negativeButton) || held(def.positiveButton) || held(def.altNegativeButton) ||
                  held(def.altPositiveButton);
            if (def.type == AxisType::JoystickAxis)
                for (const auto& [id, pad] : s.pads)
                    analog = std::max(analog,
                                      std::fabs(ApplyDeadZone(pad.axes[static_cast<std::size_t>(def.axis)], def.dead)));
        }
        // The limit depends on last frame's answer: readings of 0.4, 0.6, 0.4 and 0.2 after the
        // dead zone give released, pressed, pressed, released.
        group.analogHeld = analog > (group.analogHeld ? kAnalogRelease : kAnalogPress);
        now = now || group.analogHeld;
        // Both edges compare with last frame's held, so held must be written after them.
        group.down = now && !group.held;
        group.up = !now && group.held;
        group.held = now;
    }
}

}  // namespace

namespace {
// The key this service marks the runtimes it is hooked into with.
const char kFrameHookKey = 0;
}  // namespace

void InputSystem::InstallFrameHook(Runtime& runtime) {
    // The address of kFrameHookKey is the mark, not its value. A second hook on the same runtime
    // would run BeginFrame twice a frame, and the second run would clear the down and up flags set
    // by the first.
    if (runtime.MarkInstalled(&kFrameHookKey)) runtime.AddPhaseHook(FramePhase::FrameStart, [] { BeginFrame(); });
}

void InputSystem::BeginFrame() {
    InputState& s = State();
    s.down.reset();
    s.up.reset();
    // A press that began on the UI stays the UI's through the frame it is released in.
    for (int b = 0; b < kMouseButtonCount; ++b)
        if (!s.held[static_cast<std::size_t>(MouseButtonKey(b))]) s.mouseOnUi[static_cast<std::size_t>(b)] = false;
    // Touches that ended last frame have been visible for one frame and go now, before the
    // survivors are set to Stationary, which would hide that they ended.
    std::erase_if(s.touches, [](const engine::Touch& t) { return Ended(t.phase); });
    for (engine::Touch& t : s.touches) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = Vector2{};
    }
    s.mousePosition = s.feedMousePosition;
    s.mouseDelta = s.feedMouseDelta;
    s.scroll = s.feedScroll;
    // Movement and scroll start again from zero, while the feed position stays because it is a
    // place and not a sum.
    s.feedMouseDelta = s.feedScroll = Vector2{};

    std::vector<Queued> queue;
    // Taking the queue away leaves s.queue empty, so events put back during the loop keep their
    // order and stand ahead of whatever arrives later.
    queue.swap(s.queue);
    s.queueOverflowWarned = false;
    std::bitset<kKeyCodeCount> blockedKeys;
    std::set<int> blockedPointers;
    std::vector<Raised> raised;
    for (const Queued& event : queue) {
        if (const auto* k = std::get_if<QueuedKey>(&event)) {
            const auto i = static_cast<std::size_t>(k->code);
            // Read before ApplyKey, which also returns true for a repeated press; only a real
            // press may ask the UI hit test.
            const bool wasHeld = s.held[i];
            // Once one event of a key waits, its later ones must wait too. With press, release,
            // press in one batch, the second press would otherwise be swallowed because the key is
            // still held, and the waiting release would then leave it up. This way the three take
            // three frames.
            if (blockedKeys[i] || !ApplyKey(s, *k)) {
                blockedKeys[i] = true;
                s.queue.push_back(event);
            } else if (k->down && !wasHeld) {
                // Asked before the UI sees the click below, which may hide the widget it lands on.
                const int button = static_cast<int>(k->code) - static_cast<int>(KeyCode::Mouse0);
                if (button >= 0 && button < kMouseButtonCount)
                    s.mouseOnUi[static_cast<std::size_t>(button)] = s.uiHitTest && s.uiHitTest(s.mousePosition);
            }
        } else {
            const auto& p = std::get<QueuedPointer>(event);
            if (blockedPointers.count(p.id) || !ApplyPointer(s, p, raised)) {
                blockedPointers.insert(p.id);
                s.queue.push_back(event);
            }
        }
    }

    const float dt = Time::unscaledDeltaTime;
    // Each step starts from the previous smoothed value, so a single NaN would stay in the axis;
    // an unusable time step counts as 0.
    UpdateAxes(s, std::isfinite(dt) && dt > 0.0f ? dt : 0.0f);

    // Raised last, so a listener that queries Input sees the finished frame, and any event it
    // feeds in waits for the next one.
    for (const Raised& r : raised) pointerEvents.Invoke(r.id, static_cast<int>(r.phase), r.pixel);
}

void InputSystem::Key(KeyCode code, bool down) {
    const int i = static_cast<int>(code);
    if (i <= 0 || i >= kKeyCodeCount) {
        if (code != KeyCode::None)
            Debug::LogWarning("Input: key code " + std::to_string(i) + " does not exist; ignored");
        return;
    }
    if (down) {
        const bool pad = code >= KeyCode::JoystickButton0 && code <= KeyCode::JoystickButton19;
        // Only presses count, so the releases sent by ReleaseAll or a disconnecting pad do not
        // change the device.
        State().lastDevice = pad ? InputDevice::Gamepad : InputDevice::KeyboardMouse;
    }
    // Follows the device at once, while held changes only in BeginFrame. The feed methods compare
    // with this one to tell a real change from a repeat.
    State().feedHeld[static_cast<std::size_t>(i)] = down;
    Enqueue(QueuedKey{code, down});
}

void InputSystem::MouseMove(Vector2 pixel) {
    InputState& s = State();
    // The first known position has nothing to be measured from, so it counts as no movement
    // instead of a jump.
    MouseMove(pixel, s.feedMouseKnown ? pixel - s.feedMousePosition : Vector2{});
}

void InputSystem::MouseMove(Vector2 pixel, Vector2 delta) {
    if (!Finite(pixel) || !Finite(delta)) {
        Debug::LogWarning("Input: a mouse position that is not a number was ignored");
        return;
    }
    InputState& s = State();
    if (delta.x != 0.0f || delta.y != 0.0f) s.lastDevice = InputDevice::KeyboardMouse;
    s.feedMousePosition = pixel;
    s.feedMouseKnown = true;
    // Moves between two frames add up, so 3 and then 4 report 7. The delta is separate from the
    // position, so movement still counts when the pointer itself stays put.
    s.feedMouseDelta += delta;
    if (s.feedMousePointer) Enqueue(QueuedPointer{0, TouchPhase::Moved, pixel, s.feedMousePointerAsTouch});
}

void InputSystem::MouseButton(int button, bool down) {
    const KeyCode code = MouseButtonKey(button);
    if (code == KeyCode::None) return;  // mice have more buttons than the game has names for
    InputState& s = State();
    // Stops a repeated state before the pointer part below, which would otherwise queue a second
    // Began.
    if (s.feedHeld[static_cast<std::size_t>(code)] == down) return;
    Key(code, down);
    if (button != 0) return;
    if (down) {
        s.feedMousePointer = true;
        // Fixed at the press and reused for the moves and the release. If the game switched the
        // option off in mid-drag, a release sent with the new value would never end the touch.
        s.feedMousePointerAsTouch = Input::simulateMouseWithTouches;
        Enqueue(QueuedPointer{0, TouchPhase::Began, s.feedMousePosition, s.feedMousePointerAsTouch});
    } else if (s.feedMousePointer) {
        s.feedMousePointer = false;
        Enqueue(QueuedPointer{0, TouchPhase::Ended, s.feedMousePosition, s.feedMousePointerAsTouch});
    }
}

void InputSystem::MouseWheel(Vector2 delta) {
    if (!Finite(delta)) return;
    if (delta.x != 0.0f || delta.y != 0.0f) State().lastDevice = InputDevice::KeyboardMouse;
    State().feedScroll += delta;
}

void InputSystem::Touch(int id, TouchPhase phase, Vector2 pixel) {
    if (!Finite(pixel)) {
        Debug::LogWarning("Input: a touch position that is not a number was ignored");
        return;
    }
    InputState& s = State();
    auto it = s.feedTouches.find(id);
    if (phase == TouchPhase::Began) s.lastDevice = InputDevice::Touch;
    switch (phase) {
        case TouchPhase::Began:
            // A second Began without an end in between is treated as a move, so each finger has
            // one start per end.
            if (it != s.feedTouches.end()) phase = TouchPhase::Moved;
            s.feedTouches[id] = pixel;
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            // Fingers not known to be down are ignored, which also drops the late moves and ends
            // of touches ReleaseAll has cancelled.
            if (it == s.feedTouches.end()) return;
            it->second = pixel;
            phase = TouchPhase::Moved;
            break;
        case TouchPhase::Ended:
        case TouchPhase::Canceled:
            if (it == s.feedTouches.end()) return;
            s.feedTouches.erase(it);
            break;
    }
    Enqueue(QueuedPointer{id, phase, pixel, true});
}

void InputSystem::GamepadAxisValue(int pad, GamepadAxis axis, float value) {
    const int a = static_cast<int>(axis);
    if (a < 0 || a >= kGamepadAxisCount) return;
    // Checked before the clamp, because std::clamp would let a NaN through.
    if (!std::isfinite(value)) value = 0.0f;
    value = std::clamp(value, -1.0f, 1.0f);
    if (std::fabs(value) > 0.5f) State().lastDevice = InputDevice::Gamepad;
    // The first reading creates the pad, so it works even if no GamepadConnected call came first.
    State().pads[pad].axes[static_cast<std::size_t>(a)] = value;
}

void InputSystem::GamepadButton(int pad, int button, bool down) {
    const KeyCode code = JoystickButtonKey(button);
    if (code == KeyCode::None) return;
    InputState& s = State();
    const std::uint32_t bit = 1u << button;
    Pad& p = s.pads[pad];
    p.buttons = down ? (p.buttons | bit) : (p.buttons & ~bit);
    bool anyHeld = false;
    // All pads share one key per button number. If two pads hold button 0 and one lets go, the key
    // stays held; only the second release reaches Key.
    for (const auto& [id, other] : s.pads) anyHeld = anyHeld || (other.buttons & bit) != 0;
    if (anyHeld != s.feedHeld[static_cast<std::size_t>(code)]) Key(code, anyHeld);
}

void InputSystem::GamepadConnected(int pad, std::string name) { State().pads[pad].name = std::move(name); }

void InputSystem::GamepadDisconnected(int pad) {
    InputState& s = State();
    auto it = s.pads.find(pad);
    if (it == s.pads.end()) return;
    // Releasing through GamepadButton keeps a key held if another pad still presses it. This has
    // to come before the erase, since GamepadButton would create the pad anew.
    for (int b = 0; b < kJoystickButtonCount; ++b)
        if (it->second.buttons & (1u << b)) GamepadButton(pad, b, false);
    s.pads.erase(pad);
}

int InputSystem::GamepadCount() { return static_cast<int>(State().pads.size()); }

void InputSystem::ReleaseAll() {
    InputState& s = State();
    // The pads are cleared directly and the shared keys released once below, without asking pad by
    // pad who still holds what.
    for (auto& [id, pad] : s.pads) {
        pad.axes = {};
        pad.buttons = 0;
    }
    // Releases go through the queue, so the game still gets its key-up frame for each key.
    for (int i = 1; i < kKeyCodeCount; ++i)
        if (s.feedHeld[static_cast<std::size_t>(i)]) Key(static_cast<KeyCode>(i), false);
    if (s.feedMousePointer) {
        s.feedMousePointer = false;
        // Releasing the Mouse0 key does not end the pointer it drives, so that is done here, as
        // Canceled so listeners can tell it from a finished click.
        Enqueue(QueuedPointer{0, TouchPhase::Canceled, s.feedMousePosition, s.feedMousePointerAsTouch});
    }
    for (const auto& [id, pixel] : s.feedTouches) Enqueue(QueuedPointer{id, TouchPhase::Canceled, pixel, true});
    s.feedTouches.clear();
}

void InputSystem::SetGyro(const Quaternion& attitude, const Vector3& rotationRate) {
    const bool finite = std::isfinite(attitude.x) && std::isfinite(attitude.y) && std::isfinite(attitude.z) &&
                        std::isfinite(attitude.w) && std::isfinite(rotationRate.x) && std::isfinite(rotationRate.y) &&
                        std::isfinite(rotationRate.z);
    if (!finite) {
        Debug::LogWarning("Input: a gyroscope reading that is not a number was ignored");
        return;
    }
    Gyroscope& g = State().gyro;
    g.enabled = true;
    // Keeps the attitude a unit quaternion even when the caller's is slightly off length.
    g.attitude = Quaternion::Normalize(attitude);
    g.rotationRate = rotationRate;
}

bool InputSystem::SetAxisOverride(std::string_view name, float value) {
    InputState& s = State();
    auto it = s.groups.find(name);
    if (it == s.groups.end()) {
        Debug::LogWarning("Input: cannot hold axis '" + std::string(name) + "': no such axis");
        return false;
    }
    if (!std::isfinite(value)) {
        Debug::LogWarning("Input: cannot hold axis '" + std::string(name) + "' at a value that is not a number");
        return false;
    }
    // GetAxis sees this at once, the button flags only after the next BeginFrame. It lasts through
    // DefineAxis but not through ResetAxes or Reset.
    it->second.override = value;
    return true;
}

void InputSystem::ClearAxisOverride(std::string_view name) {
    InputState& s = State();
    if (auto it = s.groups.find(name); it != s.groups.end()) it->second.override.reset();
}

bool InputSystem::DefineAxis(AxisDef def) {
    auto clean = Sanitized(std::move(def));
    if (!clean) return false;
    InputState& s = State();
    s.axes.push_back(std::move(*clean));
    // The name may already exist, in which case the new entry joins that group; overrides are kept
    // so adding an axis does not let go of a held one.
    BuildGroups(s, true);
    return true;
}

bool InputSystem::HasAxis(std::string_view name) { return State().groups.contains(name); }

void InputSystem::ResetAxes() { LoadDefaultAxes(State()); }

void InputSystem::Reset() {
    InputState& s = State();
    // Overwrites the one shared object in place, so pads, queued events, overrides and the UI hit
    // test go too. The two Input switches are static members outside it and need resetting by
    // hand.
    s = InputState{};
    LoadDefaultAxes(s);
    Input::simulateMouseWithTouches = true;
    Input::mouseMovementEnabled = true;
}

bool InputSystem::SetAxisTuning(std::string_view name, float sensitivity, bool invert) {
    if (!(std::isfinite(sensitivity) && sensitivity > 0.0f)) {
        Debug::LogWarning("Input: axis '" + std::string(name) + "' cannot take the sensitivity " +
                          std::to_string(sensitivity));
        return false;
    }
    bool found = false;
    // Changes every entry of the name, whatever its type. Names and positions stay the same, so
    // the groups need no rebuild.
    for (AxisDef& def : State().axes) {
        if (def.name != name) continue;
        def.sensitivity = sensitivity;
        def.invert = invert;
        found = true;
    }
    if (!found) Debug::LogWarning("Input: cannot tune axis '" + std::string(name) + "': no such axis");
    return found;
}

void InputSystem::SetUiHitTest(std::function<bool(Vector2)> overUi) { State().uiHitTest = std::move(overUi); }

bool InputSystem::SetAxisKeys(std::string_view name, KeyCode negative, KeyCode positive, bool alternative) {
    InputState& s = State();
    for (AxisDef& def : s.axes) {
        // Only the first key entry of the name is rebound, the same one AxisKeys reports. Passing
        // None unbinds that side, as UpdateAxes never counts None as held.
        if (def.name != name || def.type != AxisType::KeyOrMouseButton) continue;
        (alternative ? def.altNegativeButton : def.negativeButton) = negative;
        (alternative ? def.altPositiveButton : def.positiveButton) = positive;
        return true;
    }
    Debug::LogWarning("Input: axis '" + std::string(name) + "' has no key entry to rebind");
    return false;
}

std::pair<KeyCode, KeyCode> InputSystem::AxisKeys(std::string_view name, bool alternative) {
    for (const AxisDef& def : State().axes)
        if (def.name == name && def.type == AxisType::KeyOrMouseButton)
            return alternative ? std::pair{def.altNegativeButton, def.altPositiveButton}
                               : std::pair{def.negativeButton, def.positiveButton};
    return {KeyCode::None, KeyCode::None};
}

}  // namespace engine
