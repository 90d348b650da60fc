/*
 * Runs the Controls page as a small state machine over the shared ControlBindings and
 * ControlSettings. Listen starts a wait for one action on one device, Update polls for the press
 * from the next frame on, and Bind ends the wait, sets the name and saves it. The setting buttons
 * change CurrentSettings in place and finish in ChangeSettings, which saves, marks the change and
 * redraws. Refresh rebuilds the labels from that shared state and the page's own flags, so a
 * handler changes state first and calls it last.
 */
#include "game/controls/controls_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/input/input.h"
#include "engine/input/input_system.h"
#include "engine/input/key_code.h"
#include "game/controls/control_prefs.h"

namespace game::controls {
namespace {

using engine::GameObject;

constexpr float kSensitivityStep = 0.1f;

// One step of a look speed, kept on the tenths the page shows and inside the allowed range.
float Stepped(float value, float step) {
    // Rounding to tenths stops float error building up and pulls an odd saved value onto the grid:
    // 1.26 stepped up is 1.36, shown and kept as 1.4. At the ends the clamp holds: 5.0 up stays
    // 5.0, and 0.1 down stays 0.1.
    return std::clamp(std::round((value + step) * 10) / 10, ControlSettings::kMinSensitivity,
                      ControlSettings::kMaxSensitivity);
}

std::string Tenths(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", static_cast<double>(value));
    return text;
}

// Relies on the JoystickButton codes from 0 to 19 being consecutive. Any code outside that range
// counts as keyboard or mouse.
bool IsPadCode(engine::KeyCode code) {
    return code >= engine::KeyCode::JoystickButton0 && code <= engine::KeyCode::JoystickButton19;
}

// An unset reference is skipped, and a label that already reads VALUE is not written, so Refresh
// can run after any change.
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

// A wait does not outlive the page; otherwise listening would stay true while the page is hidden.
void ControlsPage::OnDisable() { listening = false; }

void ControlsPage::Open() { gameObject().SetActive(true); }
void ControlsPage::Close() { gameObject().SetActive(false); }

bool ControlsPage::Back() {
    // Tests the whole hierarchy, so a page left switched on under a hidden parent counts as closed
    // and the caller keeps the key.
    if (!gameObject().activeInHierarchy()) return false;
    // One step per press: during a wait the first call only cancels it, and the next one closes
    // the page.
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
    // Refused requests leave a wait already running as it was; an accepted one replaces it.
    if (!info || (pad && info->padFixed)) return;
    listening = true;
    listeningAction = std::move(action);
    listeningPad = pad;
    // Remembers the frame so that Update skips it. Otherwise the click that chose the row could be
    // read as the new binding, "mouse 0".
    listenFrame_ = engine::Time::frameCount;
    Refresh();
}

bool ControlsPage::boundThisFrame() const { return boundFrame_ == engine::Time::frameCount; }

void ControlsPage::Update() {
    if (!listening || engine::Time::frameCount == listenFrame_) return;
    // Escape belongs to the pause key, which cancels the wait through Back.
    for (int i = 1; i < engine::kKeyCodeCount; ++i) {
        const auto code = static_cast<engine::KeyCode>(i);
        // A press on the other device is ignored and the wait goes on: Space does nothing while a
        // pad button is awaited.
        if (code == engine::KeyCode::Escape || IsPadCode(code) != listeningPad) continue;
        // If several keys go down in one frame, the lowest code wins, and returning here keeps the
        // rest from binding as well.
        if (engine::Input::GetKeyDown(code)) return Bind(std::string(engine::KeyName(code)));
    }
    if (!listeningPad) return;
    // A trigger's press, like a button's: one already held when waiting starts is not one.
    for (const char* trigger : {"LeftTrigger", "RightTrigger"})
        if (engine::InputSystem::HasAxis(trigger) && engine::Input::GetButtonDown(trigger)) return Bind(trigger);
}

void ControlsPage::Bind(const std::string& name) {
    listening = false;
    // Set before the name is tried, so a press that Set refuses still counts as the page's own.
    boundFrame_ = engine::Time::frameCount;
    ControlBindings& bindings = ControlBindings::Current();
    const BindingDevice device = listeningPad ? BindingDevice::Gamepad : BindingDevice::Keyboard;
    // On refusal nothing is saved or marked; the wait is over and Refresh puts the old name back.
    if (bindings.Set(listeningAction, device, name)) {
        // Saves the whole table, because Set may also have given another action a new name in a
        // swap.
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
    // Saves the settings, and its single MarkChanged covers the bindings as well, so both must be
    // reset before this call.
    ChangeSettings();
}

void ControlsPage::SensitivityDown() {
    CurrentSettings().mouseSensitivity = Stepped(CurrentSettings().mouseSensitivity, -kSensitivityStep);
    ChangeSettings();
}

void ControlsPage::SensitivityUp() {
    CurrentSettings().mouseSensitivity = Stepped(CurrentSettings().mouseSensitivity, kSensitivityStep);
    ChangeSettings();
}

void ControlsPage::StickSensitivityDown() {
    CurrentSettings().stickSensitivity = Stepped(CurrentSettings().stickSensitivity, -kSensitivityStep);
    ChangeSettings();
}

void ControlsPage::StickSensitivityUp() {
    CurrentSettings().stickSensitivity = Stepped(CurrentSettings().stickSensitivity, kSensitivityStep);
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

// Expects CurrentSettings to hold the new value already. Bindings are not saved here, so a caller
// that changes them saves them itself.
void ControlsPage::ChangeSettings() {
    SaveControlSettings(CurrentSettings());
    ControlBindings::MarkChanged();
    Refresh();
}

bool ControlsPage::IsVehicleAction(const ActionInfo& action) {
    // Works on the situation bits: kDriving alone (8) gives true, while kDriving with kFists (9)
    // gives false because the action is also used on foot. A hint action (4) gives false.
    return (action.situation & kDriving) != 0 && (action.situation & kAlways) == 0;
}

void ControlsPage::ToggleVehicleControls() {
    showingVehicles = !showingVehicles;
    // The waiting row may be on the list being hidden, and a later press would then rebind an
    // action the player cannot see.
    listening = false;
    Refresh();
}

void ControlsPage::Refresh() {
    const ControlBindings& bindings = ControlBindings::Current();
    // Each list is switched only when its own active flag disagrees with showingVehicles, so an
    // ordinary redraw does not toggle it.
    if (GameObject* foot = footRows.Get(); foot && foot->activeSelf() == showingVehicles)
        foot->SetActive(!showingVehicles);
    if (GameObject* cars = vehicleRows.Get(); cars && cars->activeSelf() != showingVehicles)
        cars->SetActive(showingVehicles);
    SetText(tabText, showingVehicles ? "On foot" : "Vehicles");
    for (Row& row : rows) {
        const ActionInfo* info = FindAction(row.action);
        // A row whose id is not in the action table keeps the text it has.
        if (!info) continue;
        const bool waitKey = listening && !listeningPad && listeningAction == row.action;
        const bool waitPad = listening && listeningPad && listeningAction == row.action;
        SetText(row.keyboard, waitKey ? "Press a key" : DisplayName(bindings.Get(row.action, BindingDevice::Keyboard)));
        // The prompt comes first, then the fixed stick label, and only then the stored name, since
        // a stick-driven action has no pad binding to show.
        SetText(row.gamepad, waitPad          ? "Press a button"
                             : info->padFixed ? std::string(info->padLabel)
                                              : DisplayName(bindings.Get(row.action, BindingDevice::Gamepad)));
    }
    const ControlSettings& s = CurrentSettings();
    SetText(sensitivityText, Tenths(s.mouseSensitivity));
    SetText(stickSensitivityText, Tenths(s.stickSensitivity));
    SetText(invertText, s.invertY ? "Invert look: On" : "Invert look: Off");
    SetText(touchText, s.touchAlwaysOn ? "Touch controls: Always" : "Touch controls: Auto");
    SetText(statusText, listening ? "Escape cancels" : "Press a binding to change it");
}

// The quoted names are separate from the C++ identifiers, so renaming a member does not rename
// what reflection exposes.
void ControlsPage::Reflect(engine::TypeBuilder<ControlsPage>& t) {
    t.Base<engine::Behaviour>()
        .Field("listening", &ControlsPage::listening)
        .Field("listeningAction", &ControlsPage::listeningAction)
        .Field("listeningPad", &ControlsPage::listeningPad)
        .Field("showingVehicles", &ControlsPage::showingVehicles)
        .Field("footRows", &ControlsPage::footRows)
        .Field("vehicleRows", &ControlsPage::vehicleRows)
        .Operation("ToggleVehicleControls", &ControlsPage::ToggleVehicleControls)
        .Field("sensitivityText", &ControlsPage::sensitivityText)
        .Field("stickSensitivityText", &ControlsPage::stickSensitivityText)
        .Field("invertText", &ControlsPage::invertText)
        .Field("touchText", &ControlsPage::touchText)
        .Operation("Open", &ControlsPage::Open)
        .Operation("Close", &ControlsPage::Close)
        .Operation("Listen", &ControlsPage::Listen)
        .Operation("ResetToDefaults", &ControlsPage::ResetToDefaults)
        .Operation("SensitivityDown", &ControlsPage::SensitivityDown)
        .Operation("SensitivityUp", &ControlsPage::SensitivityUp)
        .Operation("StickSensitivityDown", &ControlsPage::StickSensitivityDown)
        .Operation("StickSensitivityUp", &ControlsPage::StickSensitivityUp)
        .Operation("ToggleInvertY", &ControlsPage::ToggleInvertY)
        .Operation("ToggleTouchControls", &ControlsPage::ToggleTouchControls);
}

}  // namespace game::controls
