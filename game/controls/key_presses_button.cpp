/*
 * Turns a bound action into a press of a UI button: enabling claims the binding, each Update polls
 * it and may call Press, and disabling releases it.
 */
#include "game/controls/key_presses_button.h"

#include "engine/input/input.h"
#include "game/controls/binding_reader.h"
#include "game/controls/control_bindings.h"
#include "game/controls/play_input_gate.h"

namespace game::controls {

void KeyPressesButton::OnEnable() {
    claimed_ = action;
    ClaimBinding(claimed_);
}

void KeyPressesButton::OnDisable() {
    ReleaseBinding(claimed_);
    claimed_.clear();
}

void KeyPressesButton::Update() {
    // Its buttons are the play's (the tutorial's hints): the pause panel over them has the keys.
    const bool held = hold_.Update();
    engine::Button* target = button.Get();
    if (!target || held) return;
    // Looks the binding up on each poll, so rebinding the action takes effect without re-enabling.
    const bool alternate = ControlBindings::Current().Get(action, BindingDevice::Keyboard) == "return" &&
                           engine::Input::GetKeyDown(alternateKey);
    if (BindingDown(action) || alternate) target->Press();
}

void KeyPressesButton::Reflect(engine::TypeBuilder<KeyPressesButton>& t) {
    t.Base<engine::Behaviour>().Field("button", &KeyPressesButton::button).Field("action", &KeyPressesButton::action);
}

}  // namespace game::controls
