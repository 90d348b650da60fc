// The first link of every character, input, action, weapon and camera chain: the package's own
// classes over a plain Behaviour. Compiled here once; their headers declare them extern, so the
// game's chains and the tests build on these instead of compiling them again.
#include "platform/character/draw_hide_shooter_weapons.h"
#include "platform/character/chain_instantiation.h"
#include "platform/character/generic_action.h"
#include "platform/character/health_controller.h"
#include "platform/character/ladder_action.h"
#include "platform/character/shooter_weapon.h"
#include "platform/character/simple_holder.h"
#include "platform/character/third_person_camera.h"
#include "platform/character/third_person_input.h"

namespace platform::character {

#if NS_CHAINS_COMPILED_ONCE
template class HealthController<engine::Behaviour>;
template class ThirdPersonInput<engine::Behaviour>;
template class GenericActionListener<engine::Behaviour>;
template class TriggerLadderAction<engine::Behaviour>;
template class SimpleHolder<engine::Behaviour>;
template class ShooterWeapon<engine::Behaviour>;
template class DrawHideShooterWeapons<engine::Behaviour>;
template class ThirdPersonCamera<engine::Behaviour>;
#endif

}  // namespace platform::character
