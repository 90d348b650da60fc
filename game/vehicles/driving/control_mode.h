#pragma once
// ControlMode: how the player drives, chosen on GameControl: with the simple on-screen buttons or
// with the touch wheel. The numbers are the saved scene values.

namespace game {

enum class ControlMode { simple = 1, touch = 2 };

}  // namespace game
