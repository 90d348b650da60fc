#include "game/controls/controls_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/input/key_code.h"
#include "game/controls/control_prefs.h"

namespace game::controls {
namespace {

constexpr float kSensitivityStep = 0.1f;

bool IsPadCode(engine::KeyCode code) {
    return code >= engine::KeyCode::JoystickButton0 && code <= engine::KeyCode::JoystickButton19;
}

void SetText(engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* t = text.Get(); t && t->text != value) t->text = value;
}

}  // namespace

void ControlsPage::OnEnable() {
    listening = false;
    // Over everything else on the pause panel, whatever was added to it after the page was built.
    transform().SetAsLastSibling();
    Refresh();
}

void ControlsPage::OnDisable() { listening = false; }

void ControlsPage::Open() { gameObject().SetActive(true); }
void ControlsPage::Close() { gameObject().SetActive(false); }

bool ControlsPage::Back() {
    if (!gameObject().activeInHierarchy()) return false;
    if (listening) {
        listening = false;
        Refresh();
    } else {
        Close();
    }
    return true;
}

void ControlsPage::Listen(std::string action, bool pad) {
    const ActionInfo* info = FindAction(action);
    if (!info || (pad && info->padFixed)) return;
    listening = true;
    listeningAction = std::move(action);
    listeningPad = pad;
    listenFrame_ = engine::Time::frameCount;
    // A trigger already held when waiting starts is not a press.
    triggerHeld_[0] = engine::Input::GetAxisRaw("LeftTrigger") > 0.5f;
    triggerHeld_[1] = engine::Input::GetAxisRaw("RightTrigger") > 0.5f;
    Refresh();
}

bool ControlsPage::boundThisFrame() const { return boundFrame_ == engine::Time::frameCount; }

void ControlsPage::Update() {
    if (!listening || engine::Time::frameCount == listenFrame_) return;
    // Escape belongs to the pause key, which cancels the wait through Back.
    for (int i = 1; i < engine::kKeyCodeCount; ++i) {
        const auto code = static_cast<engine::KeyCode>(i);
        if (code == engine::KeyCode::Escape || IsPadCode(code) != listeningPad) continue;
        if (engine::Input::GetKeyDown(code)) return Bind(std::string(engine::KeyName(code)));
    }
    if (!listeningPad) return;
    const char* triggers[] = {"LeftTrigger", "RightTrigger"};
    for (int t = 0; t < 2; ++t) {
        const bool held = engine::Input::GetAxisRaw(triggers[t]) > 0.5f;
        const bool pressed = held && !triggerHeld_[t];
        triggerHeld_[t] = held;
        if (pressed) return Bind(triggers[t]);
    }
}

void ControlsPage::Bind(const std::string& name) {
    listening = false;
    boundFrame_ = engine::Time::frameCount;
    ControlBindings& bindings = ControlBindings::Current();
    const BindingDevice device = listeningPad ? BindingDevice::Gamepad : BindingDevice::Keyboard;
    if (bindings.Set(listeningAction, device, name)) {
        SaveBindings(bindings);
        ControlBindings::MarkChanged();
    }
    Refresh();
}

void ControlsPage::ResetToDefaults() {
    listening = false;
    ControlBindings::Current().ResetToDefaults();
    SaveBindings(ControlBindings::Current());
    CurrentSettings() = ControlSettings{};
    ChangeSettings();
}

void ControlsPage::SensitivityDown() {
    ControlSettings& s = CurrentSettings();
    s.mouseSensitivity = std::max(ControlSettings::kMinSensitivity,
                                  std::round((s.mouseSensitivity - kSensitivityStep) * 10) / 10);
    ChangeSettings();
}

void ControlsPage::SensitivityUp() {
    ControlSettings& s = CurrentSettings();
    s.mouseSensitivity = std::min(ControlSettings::kMaxSensitivity,
                                  std::round((s.mouseSensitivity + kSensitivityStep) * 10) / 10);
    ChangeSettings();
}

void ControlsPage::ToggleInvertY() {
    CurrentSettings().invertY = !CurrentSettings().invertY;
    ChangeSettings();
}

void ControlsPage::ToggleTouchControls() {
    CurrentSettings().touchAlwaysOn = !CurrentSettings().touchAlwaysOn;
    ChangeSettings();
}

void ControlsPage::ChangeSettings() {
    SaveControlSettings(CurrentSettings());
    ControlBindings::MarkChanged();
    Refresh();
}

void ControlsPage::Refresh() {
    const ControlBindings& bindings = ControlBindings::Current();
    for (Row& row : rows) {
        const ActionInfo* info = FindAction(row.action);
        if (!info) continue;
        const bool waitKey = listening && !listeningPad && listeningAction == row.action;
        const bool waitPad = listening && listeningPad && listeningAction == row.action;
        SetText(row.keyboard, waitKey ? "Press a key" : DisplayName(bindings.Get(row.action, BindingDevice::Keyboard)));
        SetText(row.gamepad, waitPad          ? "Press a button"
                             : info->padFixed ? std::string(info->padLabel)
                                              : DisplayName(bindings.Get(row.action, BindingDevice::Gamepad)));
    }
    const ControlSettings& s = CurrentSettings();
    char sensitivity[32];
    std::snprintf(sensitivity, sizeof sensitivity, "%.1f", static_cast<double>(s.mouseSensitivity));
    SetText(sensitivityText, sensitivity);
    SetText(invertText, s.invertY ? "Invert look: On" : "Invert look: Off");
    SetText(touchText, s.touchAlwaysOn ? "Touch controls: Always" : "Touch controls: Auto");
    SetText(statusText, listening ? "Escape cancels" : "Press a binding to change it");
}

void ControlsPage::Reflect(engine::TypeBuilder<ControlsPage>& t) {
    t.Base<engine::Behaviour>()
        .Field("listening", &ControlsPage::listening)
        .Field("listeningAction", &ControlsPage::listeningAction)
        .Field("listeningPad", &ControlsPage::listeningPad)
        .Field("sensitivityText", &ControlsPage::sensitivityText)
        .Field("invertText", &ControlsPage::invertText)
        .Field("touchText", &ControlsPage::touchText)
        .Operation("Open", &ControlsPage::Open)
        .Operation("Close", &ControlsPage::Close)
        .Operation("Listen", &ControlsPage::Listen)
        .Operation("ResetToDefaults", &ControlsPage::ResetToDefaults)
        .Operation("SensitivityDown", &ControlsPage::SensitivityDown)
        .Operation("SensitivityUp", &ControlsPage::SensitivityUp)
        .Operation("ToggleInvertY", &ControlsPage::ToggleInvertY)
        .Operation("ToggleTouchControls", &ControlsPage::ToggleTouchControls);
}

}  // namespace game::controls
