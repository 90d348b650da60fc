#pragma once
// KeyPressesButton: a key that presses a button as a click would, for buttons a desktop player
// meets while mouse look holds the pointer (the tutorial's Next and OK): the hint waits for
// Enter instead of taking the pointer away from the fight it is teaching. A button that could
// not be clicked now (hidden, switched off, not interactable) is not pressed either, nor one under
// a menu that has the keys (PlayHasInput).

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
    engine::KeyCode key = engine::KeyCode::Return;
    engine::KeyCode alternateKey = engine::KeyCode::KeypadEnter;

    void Update() override;

    static void Reflect(engine::TypeBuilder<KeyPressesButton>& t);

private:
    PlayInputHold hold_;
};

}  // namespace game::controls
