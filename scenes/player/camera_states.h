#pragma once
// The third-person camera's tuning, shipped in data/camera_states.json: one entry per named state
// ("name" and the numbers of ThirdPersonCameraState in snake_case, rotation_offset as [x, y, z]).
// An entry changes the built-in state of its name (ThirdPersonCameraStateList::Default()) or adds
// a new one; what the file leaves out keeps the built-in value. A missing or broken file, or a bad
// entry or value, is reported with one error line naming the file and where, and the built-in
// value is used for it, so the camera always has every state its actions ask for.

#include <filesystem>

#include "platform/character/camera_state_list.h"

namespace game::scenes {

platform::character::ThirdPersonCameraStateList LoadCameraStates(const std::filesystem::path& file);

}  // namespace game::scenes
