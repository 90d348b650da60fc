#include "game/combat/player/player_chains.h"
#include "platform/character/chain_instantiation.h"
#include "platform/character/melee_manager.h"

// The package class below this layer, compiled here once (the chain header declares it extern).
#if NS_CHAINS_COMPILED_ONCE
template class platform::character::MeleeCombatInput<game::krThirdPersonInput>;
#endif

namespace game {

void krMeleeCombatInput::LocomotionInputs() {
    if (cc->IsRagdolled() || lockInput) return;
    ReadMovement();
}

void krMeleeCombatInput::InputHandle() {
    if (!cc || cc->IsDead()) return;
    LocomotionInputs();
    if (!MeleeAttackConditions() || LockMeleeInput()) {
        ResetAttackTriggers();
        isBlocking = false;
        return;
    }
    MeleeWeakAttackInput();
    MeleeStrongAttackInput();
    BlockingInput();
}

// A character built in code may get its melee manager after the input started.
bool krMeleeCombatInput::MeleeAttackConditions() {
    if (!meleeManager) meleeManager = GetComponent<platform::character::MeleeManager>();
    return Base::MeleeAttackConditions();
}

void krMeleeCombatInput::Reflect(engine::TypeBuilder<krMeleeCombatInput>& t) {
    t.Base<Base>()
        .Property("LockMeleeInput", [](krMeleeCombatInput& i) { return i.LockMeleeInput(); })
        .Operation("InputHandle", &krMeleeCombatInput::InputHandle)
        .Operation("MeleeAttackConditions", &krMeleeCombatInput::MeleeAttackConditions);
}

}  // namespace game
