#include "engine/core/transform.h"
#include "game/combat/player/player_chains.h"
#include "scenes/game_config.h"
#include "scenes/player/camera_states.h"
#include "scenes/player/player_builder.h"

namespace game::scenes {

void BuildPlayerCamera(engine::GameObject& camera, engine::GameObject& player) {
    auto* follow = camera.AddComponent<game::krThirdPersonCamera>();
    // Set before the camera starts: it takes its first state from this list then.
    follow->CameraStateList = LoadCameraStates(FindDataFolder() / "camera_states.json");
    follow->SetMainTarget(&player.transform());
}

}  // namespace game::scenes
