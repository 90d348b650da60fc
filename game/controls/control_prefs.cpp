/*
 * Moves bindings and settings between the preference store and the objects the game plays with.
 * Loading checks what it reads: bindings go through ControlBindings::Set and sensitivities through
 * a range test, so a bad value costs one warning and not the rest of the load. Saving compares
 * each binding with its default and deletes, writes or leaves its entry. LoadCurrentControls runs
 * both loads and then marks the change; the save functions leave marking to their caller.
 */
#include "game/controls/control_prefs.h"

#include <cmath>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/prefs/player_prefs.h"
#include "keys/save_keys.h"

namespace game::controls {
namespace {

const char* DeviceWord(BindingDevice device) { return device == BindingDevice::Keyboard ? "keyboard" : "game pad"; }

void LoadOne(ControlBindings& bindings, const ActionInfo& action, BindingDevice device) {
    const std::string key = SaveKeys::ControlBinding(device == BindingDevice::Gamepad, action.id);
    if (!engine::PlayerPrefs::HasKey(key)) return;
    auto* store = engine::PlayerPrefs::Current();
    // The kind is checked before the text is read, so a number under this key never reaches Set. A
    // null store counts as not text too.
    const bool isText = store && store->KindOf(key) == engine::PrefKind::String;
    const std::string saved = isText ? engine::PlayerPrefs::GetString(key) : std::string("(not text)");
    // Set swaps, so when two clashing actions were saved with each other's names, loading the
    // first already moves the second to its saved name.
    if (isText && bindings.Set(action.id, device, saved)) return;
    engine::Debug::LogWarning("Controls: the saved " + std::string(DeviceWord(device)) + " binding '" + saved +
                              "' of " + std::string(action.label) + " cannot be used; it stays " +
                              bindings.Get(action.id, device));
}

float LoadSensitivity(std::string_view key, const char* what) {
    const float sensitivity = engine::PlayerPrefs::GetFloat(key, 1.0f);
    // A bad value falls back to 1 and is not clamped: 7.5 gives 1, not 5.
    if (std::isfinite(sensitivity) && sensitivity >= ControlSettings::kMinSensitivity &&
        sensitivity <= ControlSettings::kMaxSensitivity)
        return sensitivity;
    engine::Debug::LogWarning("Controls: the saved " + std::string(what) + " sensitivity " +
                              std::to_string(sensitivity) + " is out of range; it stays 1");
    return 1.0f;
}

}  // namespace

void LoadBindings(ControlBindings& bindings) {
    // Actions without a saved entry are skipped below, so without this reset they would keep
    // whatever BINDINGS held before.
    bindings.ResetToDefaults();
    for (const ActionInfo& action : Actions())
        for (BindingDevice device : {BindingDevice::Keyboard, BindingDevice::Gamepad})
            LoadOne(bindings, action, device);
}

void SaveBindings(const ControlBindings& bindings) {
    for (const ActionInfo& action : Actions()) {
        for (BindingDevice device : {BindingDevice::Keyboard, BindingDevice::Gamepad}) {
            const bool pad = device == BindingDevice::Gamepad;
            const std::string key = SaveKeys::ControlBinding(pad, action.id);
            const std::string& name = bindings.Get(action.id, device);
            // For a stick-driven action the default is "none", whatever the table's gamepad field
            // says.
            const std::string_view def = pad ? (action.padFixed ? std::string_view("none") : action.gamepad)
                                             : action.keyboard;
            if (name == def) {
                if (engine::PlayerPrefs::HasKey(key)) engine::PlayerPrefs::DeleteKey(key);
            } else if (engine::PlayerPrefs::GetString(key) != name || !engine::PlayerPrefs::HasKey(key)) {
                engine::PlayerPrefs::SetString(key, name);
            }
        }
    }
}

ControlSettings LoadControlSettings() {
    ControlSettings s;
    s.mouseSensitivity = LoadSensitivity(SaveKeys::MouseSensitivity, "mouse");
    s.stickSensitivity = LoadSensitivity(SaveKeys::StickSensitivity, "stick");
    s.invertY = engine::PlayerPrefs::GetInt(SaveKeys::InvertY) != 0;
    s.touchAlwaysOn = engine::PlayerPrefs::GetInt(SaveKeys::TouchControlsAlways) != 0;
    return s;
}

void SaveControlSettings(const ControlSettings& settings) {
    engine::PlayerPrefs::SetFloat(SaveKeys::MouseSensitivity, settings.mouseSensitivity);
    engine::PlayerPrefs::SetFloat(SaveKeys::StickSensitivity, settings.stickSensitivity);
    engine::PlayerPrefs::SetInt(SaveKeys::InvertY, settings.invertY ? 1 : 0);
    engine::PlayerPrefs::SetInt(SaveKeys::TouchControlsAlways, settings.touchAlwaysOn ? 1 : 0);
}

ControlSettings& CurrentSettings() {
    static ControlSettings settings;
    return settings;
}

void LoadCurrentControls() {
    LoadBindings(ControlBindings::Current());
    CurrentSettings() = LoadControlSettings();
    // Marked once, after both are replaced, so a reader that reacts to the new version finds
    // bindings and settings in step.
    ControlBindings::MarkChanged();
}

}  // namespace game::controls
