#pragma once
// The pause panel's settings row: graphics quality (low, medium, high) and the sound toggle, each
// button with its check mark, wired to the session as the main menu's settings are to the menu.

namespace engine {
class GameObject;
}

namespace game {
class GameManager;
}

namespace game::scenes {

// Adds the buttons to PAUSE_PANEL, binds them to MANAGER and hands it the check marks.
void BuildPauseSettings(engine::GameObject& pausePanel, GameManager& manager);

}  // namespace game::scenes
