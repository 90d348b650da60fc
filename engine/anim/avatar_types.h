#pragma once
// The humanoid avatar's vocabulary, numbered as the component engine numbers it so data and game
// code read the same: the bones a HumanoidRig builds, the four IK goals, the body parts a
// MatchTarget can steer, and which parts of a match (position axes, rotation) apply.
// HumanBodyBones::LastBone is a count, never a bone; every array indexed by a bone has that size.

#include "engine/math/vector3.h"

namespace engine {

enum class HumanBodyBones {
    Hips = 0,
    LeftUpperLeg,
    RightUpperLeg,
    LeftLowerLeg,
    RightLowerLeg,
    LeftFoot,
    RightFoot,
    Spine,
    Chest,
    Neck,
    Head,
    LeftShoulder,
    RightShoulder,
    LeftUpperArm,
    RightUpperArm,
    LeftLowerArm,
    RightLowerArm,
    LeftHand,
    RightHand,
    LastBone
};

inline constexpr int kHumanBoneCount = static_cast<int>(HumanBodyBones::LastBone);

// The rig's name for BONE ("Hips", "LeftUpperArm"); "" for LastBone or a bad value.
const char* HumanBoneName(HumanBodyBones bone);

enum class AvatarIKGoal { LeftFoot = 0, RightFoot, LeftHand, RightHand };
inline constexpr int kIKGoalCount = 4;

// Root is the animated object's own Transform, Body the hips.
enum class AvatarTarget { Root = 0, Body, LeftFoot, RightFoot, LeftHand, RightHand };

// Per-axis weight of the position part of a match (0 leaves that axis alone) and the weight of
// the rotation part.
struct MatchTargetWeightMask {
    Vector3 positionXYZWeight{1, 1, 1};
    float rotationWeight = 1;

    MatchTargetWeightMask() = default;
    MatchTargetWeightMask(const Vector3& positionWeight, float rotation)
        : positionXYZWeight(positionWeight), rotationWeight(rotation) {}
};

}  // namespace engine
