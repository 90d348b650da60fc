#pragma once
// The player character as every play scene has it: the female model with her wardrobe on a
// humanoid rig, on a capsule body with the character package's full player chain and the game's
// layers in it (controller, shooter-with-melee input, ladders and actions), fists, the four guns
// through the inventory's one equip area, a holster, parachute and ragdoll; tagged "Player" on
// the Player layer. BuildPlayerCamera puts the third-person camera on the scene's main camera;
// BuildPlayerHud the screen-space health and stamina bars, crosshair, weapon buttons and touch
// controls.

#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/math/vector3.h"
#include "platform/character/item.h"
#include "scenes/weapon_data.h"

namespace game::scenes {

// Scene data of the player: height and fall damage (the guns' stats and starting ammo are in
// data/weapons.json, scenes/weapon_data.h).
namespace player {
inline constexpr float kHeight = 1.75f;
inline constexpr float kFallMinHeight = 4.0f;             // metres fallen before it hurts
inline constexpr float kFallMinVerticalVelocity = -8.0f;  // metres per second down at landing
inline constexpr float kFallDamage = 10.0f;               // health per metre beyond kFallMinHeight
}  // namespace player

// The guns the weapon buttons and equip slots offer, in slot order.
const platform::character::Item& PlayerGunItem(int slot);
inline constexpr int kPlayerGunCount = 4;
// The weapon panel's item for variant INDEX (0..kVariantsPerRow-1) of ROW: index 0 of a gun row is
// the gun of the weapon hotkeys; every item has an id of its own and its variant's name, which
// equipping it looks up for its numbers.
platform::character::Item WeaponPanelItem(WeaponRow row, int index);
// How a gun is named on screen, from its internal name (its prefab or weapon category):
// "RocketLauncher" shows as "Rocket launcher". An unknown name is shown as it is.
std::string WeaponDisplayName(std::string_view internalName);
// The top-right column the player's HUD shares with the play scene's: the row of buttons under the
// wanted stars and the weapon read-out, and the weapon panel under that row.
// The row ends clear of the phone when it opens in the middle of a 16:9 screen (its face spans
// the middle 400 units), so at 1280 units wide the three buttons and their gaps take at most 424.
inline constexpr float kRowButtonWidth = 110;
// The holster button names its binding as well ("D-pad Left Holster" on a pad), so it is wider
// and its words smaller.
inline constexpr float kHolsterButtonWidth = 186;
inline constexpr int kHolsterFontSize = 16;
inline constexpr float kGunButtonWidth = 184;
inline constexpr float kGunPanelWidth = 8 + (kGunButtonWidth + 8) * kPlayerGunCount;

engine::GameObject* BuildPlayer(const engine::Vector3& feet, float yawDegrees);

// Adds the third-person camera to CAMERA (the scene's main camera), following PLAYER.
void BuildPlayerCamera(engine::GameObject& camera, engine::GameObject& player);

// The HUD canvas "PlayerHud" for PLAYER.
engine::GameObject* BuildPlayerHud(engine::GameObject& player);

}  // namespace game::scenes
