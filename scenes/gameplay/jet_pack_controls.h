#pragma once
// The jet pack in the play scene: its manager on the player, the phone's button that puts it on,
// the flight HUD (the parachute button that takes it off, the dash button and the controls hint),
// the touch crosses, the keys, and the drone camera on the main camera.

#include "engine/core/game_object.h"

namespace game {
class JetManager;
}

namespace game::scenes {

// HUD is the play scene's HUD canvas (its phone and on-foot buttons are found by name), CAMERA the
// main camera, PLAYER a player built with her jet pack (player_builder.cpp).
JetManager* BuildJetPackControls(engine::GameObject& hud, engine::GameObject& player, engine::GameObject& camera);

}  // namespace game::scenes
