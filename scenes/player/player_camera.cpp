#include "engine/core/transform.h"
#include "game/combat/player/player_chains.h"
#include "scenes/player/player_builder.h"

namespace game::scenes {

void BuildPlayerCamera(engine::GameObject& camera, engine::GameObject& player) {
    auto* follow = camera.AddComponent<game::krThirdPersonCamera>();
    follow->SetMainTarget(&player.transform());
}

}  // namespace game::scenes
