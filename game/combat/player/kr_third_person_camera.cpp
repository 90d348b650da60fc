#include "engine/core/runtime.h"
#include "game/combat/player/player_chains.h"

namespace game {

krThirdPersonCamera* krThirdPersonCamera::Instance() {
    if (!_instance) _instance = engine::FindObjectOfType<krThirdPersonCamera>();
    return _instance.Get();
}

void krThirdPersonCamera::Reflect(engine::TypeBuilder<krThirdPersonCamera>& t) {
    t.Base<platform::character::ThirdPersonCamera<engine::Behaviour>>()
        // The stored instance as it stands, without the search Instance makes.
        .Static("_instance", [] { return krThirdPersonCamera::_instance.Get(); })
        .Static("Instance", [] { return krThirdPersonCamera::Instance(); });
}

}  // namespace game
