#pragma once
// Reading the player's vehicle controls: how far an action is pushed (0..1: a key or button is all
// or nothing, a trigger bound to it is read as far as it is pulled) and the pad's left stick, for
// code that drives a car or flies the helicopter. Nothing is read while the play has no input
// (a menu, a pop-up, the game frozen).

#include <string_view>

namespace game::driving {

// 0..1 for ACTION on the keyboard and the pad at once (the larger).
float BindingAmount(std::string_view action);
// POSITIVE's amount minus NEGATIVE's, -1..1.
float BindingAxis(std::string_view negative, std::string_view positive);
// The pad's left stick, -1..1 each, right and up positive, its dead zone taken out.
float LeftStickX();
float LeftStickY();
// The mouse's sideways movement this frame (0 while the pointer is free).
float MouseX();
// Whether the play takes input now.
bool VehicleInputOpen();

}  // namespace game::driving
