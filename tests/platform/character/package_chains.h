/*
 * Names the character, input, ladder and AI chains that tests build on, then declares their layers
 * as extern templates. A test uses the short aliases, while the compiler leaves the members' code
 * to the one source file holding the matching definitions. The declarations depend on
 * NS_CHAINS_COMPILED_ONCE: where it is zero or undefined, they vanish and each test file
 * instantiates what it uses.
 */
#pragma once
// The package's chains as the package tests use them: every class over the package's own classes,
// with no game layer in between. Compiled once, in package_chains.cpp; the declarations below keep
// each test file from compiling them again.

#include "engine/core/behaviour.h"
#include "platform/character/ai_combat_controller.h"
#include "platform/character/ai_controller.h"
#include "platform/character/ai_melee_controller.h"
#include "platform/character/ai_motor.h"
#include "platform/character/ai_shooter_controller.h"
#include "platform/character/chain_instantiation.h"
#include "platform/character/character_base.h"
#include "platform/character/generic_action.h"
#include "platform/character/health_controller.h"
#include "platform/character/ladder_action.h"
#include "platform/character/melee_combat_input.h"
#include "platform/character/shooter_melee_input.h"
#include "platform/character/third_person_animator.h"
#include "platform/character/third_person_controller.h"
#include "platform/character/third_person_input.h"
#include "platform/character/third_person_motor.h"

namespace platform::character::testing {

using PlainCharacterBase = CharacterBase<HealthController<engine::Behaviour>>;
using Character = ThirdPersonController<ThirdPersonAnimator<ThirdPersonMotor<PlainCharacterBase>>>;
using Actions = LadderActionListener<GenericActionListener<engine::Behaviour>>;
using Ladder = TriggerLadderAction<engine::Behaviour>;
using FullInput = ShooterMeleeInput<MeleeCombatInput<ThirdPersonInput<engine::Behaviour>>>;
using Walker = AICombatController<AIController<AIMotor<PlainCharacterBase>>>;
using Shooter = AIShooterController<Walker>;
using Brawler = AIMeleeController<Walker>;

}  // namespace platform::character::testing

#if NS_CHAINS_COMPILED_ONCE
// These stand outside the testing namespace with full names, because an explicit instantiation
// must appear in a namespace that encloses its template, and testing is nested inside the one that
// does. A new layer needs a line here and its partner in the source file.
extern template class platform::character::CharacterBase<platform::character::HealthController<engine::Behaviour>>;
extern template class platform::character::ThirdPersonMotor<platform::character::testing::PlainCharacterBase>;
extern template class platform::character::ThirdPersonAnimator<
    platform::character::ThirdPersonMotor<platform::character::testing::PlainCharacterBase>>;
// This is the class the alias Character names. Its lower layers are declared separately above,
// since this line does not cover members inherited from them.
extern template class platform::character::ThirdPersonController<platform::character::ThirdPersonAnimator<
    platform::character::ThirdPersonMotor<platform::character::testing::PlainCharacterBase>>>;
extern template class platform::character::LadderActionListener<
    platform::character::GenericActionListener<engine::Behaviour>>;
extern template class platform::character::MeleeCombatInput<platform::character::ThirdPersonInput<engine::Behaviour>>;
extern template class platform::character::ShooterMeleeInput<
    platform::character::MeleeCombatInput<platform::character::ThirdPersonInput<engine::Behaviour>>>;
extern template class platform::character::AIMotor<platform::character::testing::PlainCharacterBase>;
extern template class platform::character::AIController<
    platform::character::AIMotor<platform::character::testing::PlainCharacterBase>>;
// This spells out the type behind Walker, which the two lines below use as their base argument.
extern template class platform::character::AICombatController<
    platform::character::AIController<platform::character::AIMotor<platform::character::testing::PlainCharacterBase>>>;
extern template class platform::character::AIShooterController<platform::character::testing::Walker>;
extern template class platform::character::AIMeleeController<platform::character::testing::Walker>;
#endif
