#include "game/combat/player/player_chains.h"

namespace game {

void krThirdPersonInput::JumpInput() { Base::JumpInput(); }

// A roll needs solid ground, a direction to roll in and more stamina than it costs (an exact
// match is not enough), and may only chain from a roll that has gone far enough.
bool krThirdPersonInput::RollConditions() {
    if (!cc) return false;
    if (cc->IsRolling() && !cc->CanRollAgain()) return false;
    return cc->IsGrounded() && cc->MoveInput().sqrMagnitude() >= 1e-10f && !cc->InCustomAction() &&
           cc->CurrentStamina() > cc->RollStamina() && !cc->IsJumping() && !cc->IsSliding();
}

void krThirdPersonInput::Reflect(engine::TypeBuilder<krThirdPersonInput>& t) {
    t.Base<Base>()
        .Operation("JumpInput", &krThirdPersonInput::JumpInput)
        .Operation("RollConditions", &krThirdPersonInput::RollConditions);
}

}  // namespace game
