#pragma once
// HumanoidRig: the bones of a humanoid character as child objects of its root — Hips under the
// root, then spine, chest, neck and head, shoulders, arms and hands under the chest, legs and feet
// under the hips — each named as HumanBoneName names it. The rig remembers every bone's rest
// pose, so a HumanPose (an offset from rest) can be laid on and the rest pose recovered.
//
// A rig holds weak handles: a destroyed bone reads as null and is skipped, never dereferenced.
// The rest pose faces +z with the arms hanging, feet on the root's origin; bone lengths scale with
// the height asked for.

#include <array>

#include "engine/anim/avatar_types.h"
#include "engine/anim/human_pose.h"
#include "engine/core/ref.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

class Transform;

class HumanoidRig {
public:
    // Creates the bone objects under ROOT. HEIGHT is the standing height in metres; a value that
    // is not a positive, finite number writes an error line and builds a 1.8 m rig.
    static HumanoidRig Build(Transform& root, float height = 1.8f);
    // Finds bones already under ROOT by name (any depth), taking their current local pose as
    // rest; bones it cannot find stay null.
    static HumanoidRig Bind(Transform& root);

    Transform* bone(HumanBodyBones b) const;
    // True when at least the hips are there.
    bool valid() const { return bone(HumanBodyBones::Hips) != nullptr; }
    float height() const { return height_; }
    Vector3 restPosition(HumanBodyBones b) const { return restPosition_[Index(b)]; }
    Quaternion restRotation(HumanBodyBones b) const { return restRotation_[Index(b)]; }

    // Sets every bone's local pose to rest combined with POSE.
    void ApplyPose(const HumanPose& pose) const;

private:
    static int Index(HumanBodyBones b) {
        const int i = static_cast<int>(b);
        return i >= 0 && i < kHumanBoneCount ? i : 0;
    }
    std::array<Ref<Transform>, kHumanBoneCount> bones_{};
    std::array<Vector3, kHumanBoneCount> restPosition_{};
    std::array<Quaternion, kHumanBoneCount> restRotation_{};
    float height_ = 1.8f;
};

}  // namespace engine
