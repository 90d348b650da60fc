#pragma once
// HumanoidBody: a visible greybox body on a HumanoidRig — a capsule along every arm and leg
// segment, boxes for hips, chest and feet, a sphere for the head — each a child object of the
// bone it follows, so the body moves with whatever poses the rig. Each
// body gets one material in BODYCOLOR, shared by its parts. Bones missing from the rig
// get no part. Returns the number of parts made.

#include "engine/math/color.h"

namespace engine {

class HumanoidRig;

struct HumanoidBody {
    static int Build(const HumanoidRig& rig, const Color& bodyColor = Color::gray());
};

}  // namespace engine
