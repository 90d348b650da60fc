/*
 * Derives a menu's sound flag and check mark from the listener's volume, never the other way
 * round.
 */
#include "game/flow/sound_toggle.h"

#include "engine/audio/audio_source.h"
#include "engine/core/game_object.h"

namespace game {

void FollowMasterVolume(bool& isSound, engine::GameObject* checkMark) {
    const bool on = engine::AudioListener::volume > 0.0f;
    isSound = on;
    if (checkMark && checkMark->activeSelf() != on) checkMark->SetActive(on);
}

}  // namespace game
