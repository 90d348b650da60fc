#pragma once
// The role a game-pad stick axis plays in flight.

namespace game {

enum class JoystickDrivingAxis { none = 0, forward = 1, sideward = 2, upward = 3, rotation = 4 };

}  // namespace game
