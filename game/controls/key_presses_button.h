#pragma once
// KeyPressesButton: a binding that presses a button as a click would, for buttons a desktop player
// meets while mouse look holds the pointer (the tutorial's Next and OK): the hint waits for its
// key (HintNext: Enter, or D-pad Right on a pad) instead of taking the pointer away from the fight
// it is teaching. The keypad's Enter works as well while HintNext is on the keyboard's Enter. A button that could
// not be clicked now (hidden, switched off, not interactable) is not pressed either, nor one under
// a menu that has the keys (PlayHasInput). While it is shown it claims its binding (ClaimBinding):
// the d-pad right it shares with Next weapon turns the hint and changes no weapon.

#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/reflection.h"
#include "engine/core/ref.h"
#include "engine/input/key_code.h"
#include "engine/ui/button.h"
#include "game/controls/play_input_gate.h"

namespace game::controls {

class KeyPressesButton : public engine::Behaviour {
public:
    engine::Ref<engine::Button> button;
    std::string action = "HintNext";
    engine::KeyCode alternateKey = engine::KeyCode::KeypadEnter;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Reflect(engine::TypeBuilder<KeyPressesButton>& t);

private:
    PlayInputHold hold_;
    std::string claimed_;  // the action claimed while enabled, released as it was claimed
};

}  // namespace game::controls
