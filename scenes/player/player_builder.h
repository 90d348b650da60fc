#pragma once
// The player character as every play scene has it: the female model with her wardrobe on a
// humanoid rig, on a capsule body with the character package's full player chain and the game's
// layers in it (controller, shooter-with-melee input, ladders and actions), fists, the four guns
// through the inventory's one equip area, a holster, parachute and ragdoll; tagged "Player" on
// the Player layer. BuildPlayerCamera puts the third-person camera on the scene's main camera;
// BuildPlayerHud the screen-space health and stamina bars, crosshair, weapon buttons and touch
// controls.

#include <string>

#include "engine/core/game_object.h"
#include "engine/math/vector3.h"
#include "platform/character/item.h"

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

engine::GameObject* BuildPlayer(const engine::Vector3& feet, float yawDegrees);

// Adds the third-person camera to CAMERA (the scene's main camera), following PLAYER.
void BuildPlayerCamera(engine::GameObject& camera, engine::GameObject& player);

// The HUD canvas "PlayerHud" for PLAYER.
engine::GameObject* BuildPlayerHud(engine::GameObject& player);

}  // namespace game::scenes
