#pragma once
// ThirdPersonCameraStateList: the camera's named states. Default() is the package's set the
// character's actions ask for by name ("Default", "Crouch", "Strafing", "Aiming",
// "CrouchingAiming", "Scope", "Climb", "Parachute", "Dead"); a game may edit or add entries, or
// load its own tuning over these (they are then what a broken tuning file falls back to).
// Names are unique: Add replaces an entry of the same name.

#include <string_view>
#include <vector>

#include "platform/character/camera_state.h"

namespace platform::character {

class ThirdPersonCameraStateList {
public:
    std::vector<ThirdPersonCameraState> tpCameraStates;

    // The state named NAME, or null.
    const ThirdPersonCameraState* Find(std::string_view name) const;
    // Adds STATE, or replaces the entry with its name.
    void Add(ThirdPersonCameraState state);
    std::vector<std::string> Names() const;

    static ThirdPersonCameraStateList Default();
};

}  // namespace platform::character
