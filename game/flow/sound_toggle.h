#pragma once
// The menus' sound toggle (main menu and pause panel): a flag and a check mark that must always say
// what the listener's master volume is. The volume is global and outlives scenes: it may have been
// muted in play, or zeroed by a failed level, before this menu was built with its check mark on. So
// each menu brings its flag and mark in line with the volume when it starts and every frame after.

namespace engine {
class GameObject;
}

namespace game {

// Sets IS_SOUND to whether the master volume is above 0 and shows CHECK_MARK (when there is one)
// exactly then. Touches the mark only when it disagrees.
void FollowMasterVolume(bool& isSound, engine::GameObject* checkMark);

}  // namespace game
