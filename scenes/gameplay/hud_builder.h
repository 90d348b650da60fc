#pragma once
// The gameplay scene's HUD: the player's own HUD (bars, crosshair, touch controls) under
// "PlayerHud", and beside it the "GameplayHud" canvas carrying the UIManager with everything it
// drives: wanted stars and police light, the weapon inventory button and panel (holding the
// player's four gun buttons), the phone with all its panels and the back button, the hint
// overlay, and the pause, wasted, fail, mission-complete, ad-loading and loading panels.
//
// Every panel is a named object under "GameplayHud" ("GameplayHud/Phone/HomePanel/GarageButton"),
// so scenarios and the scene's wiring reach it by path; panels start hidden except the phone's
// home menu inside the (hidden) phone. Buttons that belong to the session (pause, restart, home,
// next level, ad counters) are bound by the session types' registered names, so the HUD builds
// and runs before or without them; a missing one is reported once when pressed.

#include <array>
#include <string_view>

#include "engine/core/game_object.h"

namespace game::scenes {

namespace hud {
inline constexpr int kStarCount = 4;
// Canvas drawing order of the play scene: the player's HUD 5, the crosshair 10, the tutorial's
// hints, then this HUD with the phone and the panels that stop the play; the cutscene's 50.
inline constexpr int kTutorialHintsOrder = 11;
inline constexpr int kGameplayHudOrder = 12;
// Item buttons per wardrobe slot: one per item of the player model's slot.
inline constexpr int kWardrobeItemCount = 5;

// Wardrobe slot panels under the phone, in the order of the outfit panel's buttons, with the
// button that opens each on the outfit panel.
struct PhonePanel {
    std::string_view panel;
    std::string_view button;
};
inline constexpr std::array<PhonePanel, 11> kWardrobePanels{{
    {"ShirtsPanel", "ShirtsButton"},
    {"PentsPanel", "PentsButton"},
    {"CapsPanel", "CapsButton"},
    {"HairsPanel", "HairsButton"},
    {"ShoesPanel", "ShoesButton"},
    {"WatchPanel", "WatchButton"},
    {"MaskPanel", "MaskButton"},
    {"GlassesPanel", "GlassesButton"},
    {"GlovesPanel", "GlovesButton"},
    {"HelmetPanel", "HelmetButton"},
    {"BagsPanel", "BagsButton"},
}};
// Vehicle category panels under the phone, with the garage panel's button for each.
inline constexpr std::array<PhonePanel, 6> kGaragePanels{{
    {"CarsPanel", "CarsButton"},
    {"BikesPanel", "BikesButton"},
    {"JeepsPanel", "JeepsButton"},
    {"TractorsPanel", "TractorsButton"},
    {"HelicopterPanel", "HelicopterButton"},
    {"OthersPanel", "OthersButton"},
}};
}  // namespace hud

// Builds the HUD for PLAYER in the scene being built and returns the "GameplayHud" canvas, which
// holds the UIManager. Also calls BuildPlayerHud; a scene uses one or the other, not both. Gives
// the scene the default sky when it has none, so there is a sky to turn.
engine::GameObject* BuildGameplayHud(engine::GameObject& player);

}  // namespace game::scenes
