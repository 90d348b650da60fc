#pragma once
// The play scene's desktop controls on its HUD: the pause key (Escape, Start), the markers that
// free the mouse pointer while a panel is open (phone, weapon panel, pause, wasted, fail, mission
// complete, ad-loading and loading panels), and the pause panel's "Controls" button with the
// Controls page it opens ("GameplayHud/PausePanel/ControlsPage": one row per action under
// "Rows/<action id>" with the buttons "Key" and "Pad"; "Sensitivity/Down", "Sensitivity/Up",
// "StickSensitivity/Down", "StickSensitivity/Up", "InvertButton", "TouchButton", "ResetButton",
// "BackButton"), and the game pad's way through these menus (PadMenuNavigation, its marker
// "PadFocus").

#include "engine/core/game_object.h"

namespace game::scenes {

// Adds all of the above to HUD, the "GameplayHud" canvas BuildGameplayHud made; panels it cannot
// find by name are left unmarked.
void BuildGameplayControls(engine::GameObject& hud);

}  // namespace game::scenes
