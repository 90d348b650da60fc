#pragma once
// The game pad's way through a screen's menus: a PadMenuNavigation on CANVAS over MENUS (the first
// open one is the one the pad moves in; put covering panels before what they cover) and its
// marker "PadFocus", a light veil laid over the selected button.

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/ref.h"
#include "game/controls/pad_menu_navigation.h"

namespace game::scenes {

game::controls::PadMenuNavigation* AddPadMenus(engine::GameObject& canvas,
                                               std::vector<engine::Ref<engine::GameObject>> menus);

}  // namespace game::scenes
