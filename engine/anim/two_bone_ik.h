#pragma once
// Two-bone IK: turns a limb's upper and lower bones so its end (hand, foot) reaches a target, as
// an elbow or knee does. The middle joint bends towards the side it already bends to; a straight
// limb bends towards BENDHINT (world direction: forward for knees, back for elbows). A target out
// of reach straightens the limb towards it; one closer than the limb can fold stops at the fold.
// Bone lengths never change; only the two world rotations do. WEIGHT blends from the current pose
// (0) to the full solve (1).

#include "engine/math/vector3.h"

namespace engine {

class Transform;

void SolveTwoBoneIK(Transform& upper, Transform& lower, Transform& end, const Vector3& target, const Vector3& bendHint,
                    float weight);

}  // namespace engine
