#pragma once
// Saving and restoring the controls: each rebound action's name on each device as its own text
// entry (SaveKeys::ControlBinding), and the four settings beside them. Entries are written only
// for actions that differ from their default, so a later change of a default reaches players who
// never touched that action; a reset deletes them.
//
// What comes back from the store is outside input: a saved name the device cannot read (a
// damaged entry, an action renamed since, a number where text belongs) is named in one warning
// line and the action keeps its default. A sensitivity (mouse or stick) out of range or not a number reads as 1.

#include "game/controls/control_bindings.h"

namespace game::controls {

struct ControlSettings {
    static constexpr float kMinSensitivity = 0.1f;
    static constexpr float kMaxSensitivity = 5.0f;
    float mouseSensitivity = 1.0f;
    bool invertY = false;
    bool touchAlwaysOn = false;
    float stickSensitivity = 1.0f;  // the right stick and the touch look pad
};

// BINDINGS from the store: defaults first, then every saved entry that reads. Warnings for the rest.
void LoadBindings(ControlBindings& bindings);
// Writes every action of BINDINGS (entries that equal the default are deleted).
void SaveBindings(const ControlBindings& bindings);

ControlSettings LoadControlSettings();
void SaveControlSettings(const ControlSettings& settings);

// The process-wide settings the game plays with, loaded together with the bindings by
// LoadCurrentControls; whoever changes them saves them and calls ControlBindings::MarkChanged.
ControlSettings& CurrentSettings();
// Loads Current bindings and settings from the store and marks them changed.
void LoadCurrentControls();

}  // namespace game::controls
