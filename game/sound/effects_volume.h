#pragma once
// The player's effects volume ("SFXVol", 0..1), which the interface's click follows through
// SoundManager::sfxVolume and every action sound follows through this. Read from the saved
// settings at most once per half second of real time, so a change on the settings page is heard
// at once without a lookup for every footstep; a stored value that is not a number, or lies
// outside 0..1, reads as the nearest sane value.

namespace game {

float EffectsVolume();

}  // namespace game
