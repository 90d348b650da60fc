#include "game/controls/key_presses_button.h"

#include "engine/input/input.h"

namespace game::controls {

void KeyPressesButton::Update() {
    engine::Button* target = button.Get();
    if (!target) return;
    if (engine::Input::GetKeyDown(key) || engine::Input::GetKeyDown(alternateKey)) target->Press();
}

void KeyPressesButton::Reflect(engine::TypeBuilder<KeyPressesButton>& t) {
    t.Base<engine::Behaviour>().Field("button", &KeyPressesButton::button);
}

}  // namespace game::controls
