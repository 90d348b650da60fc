#pragma once
// The in-play unlocks in the gameplay scene: a CustomizationManager beside the session, both
// dressing the player's wardrobe (her FemaleModel's slots, the cap hair and the bare legs); the
// manager holds the phone's wardrobe item buttons (button k of a slot panel presses
// ShirtButton(k) and its kin), the home menu's jet-pack button and the weapon panel's rows, each
// button bound to its operation with its index. The garage's buttons are the garage's to add.

#include "engine/core/game_object.h"

namespace game {
class CustomizationManager;
class GameManager;
}  // namespace game

namespace game::scenes {

CustomizationManager* BuildCustomization(engine::GameObject& hud, engine::GameObject& player, GameManager& session);

}  // namespace game::scenes
