#pragma once
// Reading the player's bindings by action id ("Jump", "Pause", "Weapon1"), on the keyboard and the
// game pad at once, as ControlBindings::Current() holds them now. For game code outside the
// character's input components (weapon hotkeys, pause, the free-pointer key) and for the HUD's
// button hints.

#include <string>
#include <string_view>

#include "game/controls/control_bindings.h"

namespace game::controls {

bool BindingHeld(std::string_view action);
bool BindingDown(std::string_view action);

// While a claim on ACTION is held (a tutorial hint waiting for HintNext), ACTION's keys and buttons
// are its alone: any other action read here that is bound to the same one reads nothing from it,
// so the pad's d-pad right turns the hint's page instead of changing the weapon as well. Claims
// are counted; each ClaimBinding is matched by one ReleaseBinding.
void ClaimBinding(std::string_view action);
void ReleaseBinding(std::string_view action);

// The device the hints speak of: the game pad when it was used last, else the keyboard (touch
// players see the on-screen buttons, which carry their own captions).
BindingDevice HintDevice();
// What a hint shows for ACTION on the device in use: "Space", "Left Mouse", "A", "RT"; "-" when
// unbound there, the stick's name for movement on a pad.
std::string BindingLabel(std::string_view action);
std::string BindingLabel(std::string_view action, BindingDevice device);

}  // namespace game::controls
