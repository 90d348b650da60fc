/*
 * Shows or hides the root of the touch controls each frame by the last device used and the
 * setting, and passes the inverted look on to the look pads when the controls' version changes.
 */
#include "game/controls/touch_controls_visibility.h"

#include "engine/input/input.h"
#include "game/controls/control_prefs.h"
#include "platform/character/touch_look_pad.h"

namespace game::controls {

void TouchControlsVisibility::Start() {
    // Hidden first and then decided by Update at once, so the state the root was saved in does not
    // matter.
    if (engine::GameObject* root = controls.Get()) root->SetActive(false);
    shown = false;
    Update();
}

void TouchControlsVisibility::Update() {
    Show(CurrentSettings().touchAlwaysOn || engine::Input::lastDevice() == engine::InputDevice::Touch);
    if (applied_ == ControlBindings::Version()) return;
    applied_ = ControlBindings::Version();
    // Inverted look is one setting for every device: the look pad follows it too.
    if (engine::GameObject* root = controls.Get())
        for (auto* pad : root->GetComponentsInChildren<platform::character::TouchLookPad>(true))
            pad->invertY = CurrentSettings().invertY;
}

void TouchControlsVisibility::Show(bool show) {
    engine::GameObject* root = controls.Get();
    // Skips SetActive when nothing would change, but still corrects shown; without a root it is
    // false whatever was asked.
    if (!root || root->activeSelf() == show) {
        shown = root && show;
        return;
    }
    root->SetActive(show);
    shown = show;
}

void TouchControlsVisibility::Reflect(engine::TypeBuilder<TouchControlsVisibility>& t) {
    t.Base<engine::Behaviour>()
        .Field("controls", &TouchControlsVisibility::controls)
        .Field("shown", &TouchControlsVisibility::shown);
}

}  // namespace game::controls
