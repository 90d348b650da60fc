#pragma once
// The weapon inventory panel's contents: a row per kind (pistols, rifles, sniper rifles, rocket
// launchers, melee weapons) of kVariantsPerRow buttons, each with its variant's name, the item
// slot that equips it and the lock overlay as its second child. The first button of each gun row is
// the player's hotkey gun button, moved here from her HUD with its slot and listeners and its name
// ("PistolButton"); the others are "<Row><index>Button" ("Rifle3Button", "Melee0Button"). A
// button whose variant is not free starts locked: overlay shown, slot switched off and not valid,
// until the in-play unlocks open it.

#include <array>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "scenes/weapon_data.h"

namespace game::scenes {

namespace weapon_panel {
inline constexpr float kLabelWidth = 96;  // the row's title in front of its buttons
inline constexpr float kButtonWidth = 144;
inline constexpr float kButtonHeight = 40;
inline constexpr float kGap = 6;
inline constexpr float kWidth = kGap + kLabelWidth + kVariantsPerRow * (kButtonWidth + kGap);
inline constexpr float kHeight = kGap + kWeaponRowCount * (kButtonHeight + kGap);
}  // namespace weapon_panel

std::string WeaponButtonName(WeaponRow row, int index);

// Fills PANEL (kWidth by kHeight) with the rows, taking the hotkey gun buttons out of PLAYER_HUD's
// "Weapons"; answers the buttons by row.
std::array<std::vector<engine::GameObject*>, kWeaponRowCount> BuildWeaponPanel(engine::GameObject& panel,
                                                                               engine::GameObject& playerHud);

}  // namespace game::scenes
