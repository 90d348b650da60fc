#pragma once
// The game's build list and prefabs: boot (index 0), main menu (index 1), the gameplay scene, then
// the QA scenes scenarios use to check engine-wide rules in isolation. Registering twice is harmless.

#include "engine/core/runtime.h"
#include "scenes/game_config.h"

namespace game::scenes {

inline constexpr const char* kBootScene = "Splash";
inline constexpr const char* kMainMenuScene = "MainMenu";
inline constexpr const char* kGamePlayScene = "GamePlay";

void RegisterGame(engine::Runtime& runtime, const GameConfig& config);
// Every component type of the game, so scenarios can name types before an instance exists.
void RegisterTypes();

}  // namespace game::scenes
