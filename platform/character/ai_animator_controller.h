#pragma once
// The AI characters' animator controller: the package's character controller (locomotion, death,
// the upper-body layer) with what the AI shooter and melee controllers speak to — the aim state
// tagged "Upperbody Pose", a reload state tagged "IsReloading" and an equip state tagged
// "IsEquipping" on the upper-body layer, the "CanAim" bool, "Shot_ID" and "UpperBody_ID" ints,
// "Reload" and "Equip" triggers, and an "OnlyArms" layer (arms only, weight 0 until the shooter
// controller raises it) that holds a gun while not aiming. The base layer has its IK pass on for
// head tracking. Every call builds a new controller.

#include <memory>

#include "engine/anim/animator_controller.h"

namespace platform::character {

std::shared_ptr<engine::AnimatorController> BuildAIAnimatorController();

}  // namespace platform::character
