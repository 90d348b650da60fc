// The package tests' chains, compiled once for every package test file (see package_chains.h).
#include "tests/platform/character/package_chains.h"
#include "platform/character/chain_instantiation.h"

namespace platform::character {

#if NS_CHAINS_COMPILED_ONCE
// Explicit instantiation of a class does not instantiate the members of its bases, so each layer
// of a chain has its own line. These lines must match the extern declarations in the header one
// for one; a declaration without its definition here can fail at link time.
template class CharacterBase<HealthController<engine::Behaviour>>;
template class ThirdPersonMotor<testing::PlainCharacterBase>;
template class ThirdPersonAnimator<ThirdPersonMotor<testing::PlainCharacterBase>>;
template class ThirdPersonController<ThirdPersonAnimator<ThirdPersonMotor<testing::PlainCharacterBase>>>;
template class LadderActionListener<GenericActionListener<engine::Behaviour>>;
template class MeleeCombatInput<ThirdPersonInput<engine::Behaviour>>;
template class ShooterMeleeInput<MeleeCombatInput<ThirdPersonInput<engine::Behaviour>>>;
template class AIMotor<testing::PlainCharacterBase>;
template class AIController<AIMotor<testing::PlainCharacterBase>>;
template class AICombatController<AIController<AIMotor<testing::PlainCharacterBase>>>;
// Both combat variants sit on Walker, the chain instantiated just above.
template class AIShooterController<testing::Walker>;
template class AIMeleeController<testing::Walker>;
#endif

}  // namespace platform::character
