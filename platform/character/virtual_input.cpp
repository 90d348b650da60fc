/*
 * Keeps a table of named controls that widgets write and input readers query. Button edges are
 * collected as pending flags and published by a hook at frame start, while axis values are
 * readable at once. Every access goes through current(), which empties the table when the runtime
 * changes and sees to the hook, except for the hook itself.
 */
#include "platform/character/virtual_input.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/runtime.h"

namespace platform::character {
namespace {

struct Control {
    bool held = false;      // what the finger does now
    bool seenHeld = false;  // what readers see this frame
    bool down = false;
    bool up = false;
    bool pendingDown = false;  // a press and release between two frames still reads as one press
    bool pendingUp = false;
    float axis = 0;
};

struct State {
    engine::Runtime* owner = nullptr;
    // The transparent comparator lets a string_view be looked up without building a std::string.
    std::map<std::string, Control, std::less<>> controls;
};

State& state() {
    static State s;
    return s;
}

// Only the address matters: it identifies this hook to MarkInstalled.
const int kHookKey = 0;

// Moves what was written since the last frame start into what this frame reads.
void BeginFrame() {
    for (auto& [name, c] : state().controls) {
        c.down = c.pendingDown;
        c.up = c.pendingUp;
        c.pendingDown = c.pendingUp = false;
        // After a quick tap held is already false, but down is true, so the button reads as held
        // for this one frame; down and up are then both true as well.
        c.seenHeld = c.held || c.down;
    }
}

State& current() {
    State& s = state();
    engine::Runtime* rt = engine::Runtime::TryCurrent();
    if (s.owner != rt) {
        s.controls.clear();
        s.owner = rt;
    }
    if (rt && rt->MarkInstalled(&kHookKey)) rt->AddPhaseHook(engine::FramePhase::FrameStart, [] { BeginFrame(); });
    return s;
}

Control& control(std::string_view name) {
    auto& controls = current().controls;
    auto it = controls.find(name);
    if (it == controls.end()) it = controls.emplace(std::string(name), Control{}).first;
    return it->second;
}

// Unlike control(), this adds no entry, so querying an unknown name leaves the table as it was.
const Control* find(std::string_view name) {
    auto& controls = current().controls;
    auto it = controls.find(name);
    return it == controls.end() ? nullptr : &it->second;
}

}  // namespace

void VirtualInput::SetButton(std::string_view name, bool pressed) {
    Control& c = control(name);
    // Repeating the same state makes no new edge, so a widget may call this every frame while
    // pressed.
    if (pressed == c.held) return;
    c.held = pressed;
    if (pressed) c.pendingDown = true;
    else c.pendingUp = true;
}

void VirtualInput::SetAxis(std::string_view name, float value) {
    if (!(value == value)) value = 0;  // NaN from a broken widget reads as centred
    control(name).axis = std::clamp(value, -1.0f, 1.0f);
}

bool VirtualInput::GetButton(std::string_view name) {
    const Control* c = find(name);
    return c && c->seenHeld;
}

bool VirtualInput::GetButtonDown(std::string_view name) {
    const Control* c = find(name);
    return c && c->down;
}

bool VirtualInput::GetButtonUp(std::string_view name) {
    const Control* c = find(name);
    return c && c->up;
}

float VirtualInput::GetAxis(std::string_view name) {
    const Control* c = find(name);
    return c ? c->axis : 0.0f;
}

// Axes drop to zero at once, but buttons still read as held until the next frame start, which also
// reports their release. A press still pending is kept, so it is not lost.
void VirtualInput::ReleaseAll() {
    for (auto& [name, c] : current().controls) {
        if (c.held) c.pendingUp = true;
        c.held = false;
        c.axis = 0;
    }
}

}  // namespace platform::character
