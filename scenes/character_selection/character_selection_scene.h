#pragma once
// The "CharacterSelection" scene: the female and the male character on a lit podium in a neon
// room, one shown at a time, and around them the screen that dresses them — the character list,
// the eleven slot tabs, one item panel per slot and character, the shared purchase buttons, the
// cash and the reward shop, back and next. Prices, ad counts and the shop's cash amounts come
// from data/wardrobe_items.json.

namespace game::scenes {

inline constexpr const char* kCharacterSelectionScene = "CharacterSelection";

void BuildCharacterSelection();

}  // namespace game::scenes
