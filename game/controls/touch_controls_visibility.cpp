#include "game/controls/touch_controls_visibility.h"

#include "engine/input/input.h"
#include "game/controls/control_prefs.h"

namespace game::controls {

void TouchControlsVisibility::Start() {
    if (engine::GameObject* root = controls.Get()) root->SetActive(false);
    shown = false;
    Update();
}

void TouchControlsVisibility::Update() {
    Show(CurrentSettings().touchAlwaysOn || engine::Input::lastDevice() == engine::InputDevice::Touch);
}

void TouchControlsVisibility::Show(bool show) {
    engine::GameObject* root = controls.Get();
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
