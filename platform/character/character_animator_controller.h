#pragma once
// The character package's animator controller, built in code: locomotion on the base layer
// (Idle, Walk, Run, Sprint, Crouch, Jump, Falling, Roll, Ladder, HitFront, HitBack, HitLeft,
// HitRight, Die; a hit state is picked by the "HitDirection" int when "TriggerReaction" fires) driven by the
// parameters the animator link writes, and an upper-body layer (bones from the spine up) for
// Aim, Shoot and Punch. Every call builds a new controller, because state behaviours live on the
// controller and must not be shared between characters that attach different ones.
//
// Ladder carries the tag "CustomAction"; Die is entered from any state while "IsDead" is set
// and never left while it is.

#include <memory>

#include "engine/anim/animator_controller.h"

namespace platform::character {

std::shared_ptr<engine::AnimatorController> BuildCharacterAnimatorController();

}  // namespace platform::character
