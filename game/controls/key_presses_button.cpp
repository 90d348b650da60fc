#include "game/controls/key_presses_button.h"

#include "engine/input/input.h"
#include "game/controls/play_input_gate.h"

namespace game::controls {

void KeyPressesButton::Update() {
    // Its buttons are the play's (the tutorial's hints): the pause panel over them has the keys.
    const bool held = hold_.Update();
    engine::Button* target = button.Get();
    if (!target || held) return;
    if (engine::Input::GetKeyDown(key) || engine::Input::GetKeyDown(alternateKey)) target->Press();
}

void KeyPressesButton::Reflect(engine::TypeBuilder<KeyPressesButton>& t) {
    t.Base<engine::Behaviour>().Field("button", &KeyPressesButton::button);
}

}  // namespace game::controls
