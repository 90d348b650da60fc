#include "game/combat/player/player_chains.h"
#include "platform/character/chain_instantiation.h"

// The package class below this layer, compiled here once (the chain header declares it extern).
#if NS_CHAINS_COMPILED_ONCE
template class platform::character::CharacterBase<game::krHealthController>;
#endif

namespace game {

void krHealthController::ChangeMaxHealth(int value) {
    HealthController::ChangeMaxHealth(value);
    onChangeMaxHealth.Invoke(static_cast<float>(value));
}

void krHealthController::Reflect(engine::TypeBuilder<krHealthController>& t) {
    t.Base<platform::character::HealthController<engine::Behaviour>>()
        .Listeners("onChangeMaxHealth", &krHealthController::onChangeMaxHealth)
        .Operation("ChangeMaxHealth", &krHealthController::ChangeMaxHealth);
}

void krCharacter::Reflect(engine::TypeBuilder<krCharacter>& t) {
    t.Base<platform::character::CharacterBase<krHealthController>>();
}

}  // namespace game
