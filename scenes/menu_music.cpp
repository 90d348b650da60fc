/*
 * Starts the menu sounds; SoundManager_ must be set before Start runs.
 */
#include "scenes/menu_music.h"

#include "game/flow/sound_manager.h"

namespace game::scenes {

void MenuMusic::Start() { SoundManager::SoundManager_->playMainMenuSounds(); }

}  // namespace game::scenes
