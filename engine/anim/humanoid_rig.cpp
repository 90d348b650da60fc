/*
 * Makes or finds a humanoid skeleton and poses it. Build creates the bones from a layout table and
 * Bind looks them up by name; both fill the same per-bone arrays of handle, rest position and rest
 * rotation, indexed by the bone's enum value. ApplyPose then writes each bone's local pose from
 * those stored rest values, so one of the two has to run first.
 */
#include "engine/anim/humanoid_rig.h"

#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"

namespace engine {
namespace {

using B = HumanBodyBones;

// Offsets add up down the chain: the foot joint rests at 0.94 - 0.05 - 0.42 - 0.42 = 0.05 m above
// the root.
struct BoneLayout {
    B bone;
    B parent;        // LastBone: under the root
    Vector3 offset;  // from the parent, for a 1.8 m character
};

// Left is -x. Arms and legs hang straight down from their joints.
constexpr BoneLayout kLayout[] = {
    {B::Hips, B::LastBone, {0, 0.94f, 0}},
    {B::Spine, B::Hips, {0, 0.12f, 0}},
    {B::Chest, B::Spine, {0, 0.18f, 0}},
    {B::Neck, B::Chest, {0, 0.22f, 0}},
    {B::Head, B::Neck, {0, 0.1f, 0}},
    {B::LeftShoulder, B::Chest, {-0.06f, 0.18f, 0}},
    {B::RightShoulder, B::Chest, {0.06f, 0.18f, 0}},
    {B::LeftUpperArm, B::LeftShoulder, {-0.13f, 0, 0}},
    {B::RightUpperArm, B::RightShoulder, {0.13f, 0, 0}},
    {B::LeftLowerArm, B::LeftUpperArm, {0, -0.28f, 0}},
    {B::RightLowerArm, B::RightUpperArm, {0, -0.28f, 0}},
    {B::LeftHand, B::LeftLowerArm, {0, -0.26f, 0}},
    {B::RightHand, B::RightLowerArm, {0, -0.26f, 0}},
    {B::LeftUpperLeg, B::Hips, {-0.1f, -0.05f, 0}},
    {B::RightUpperLeg, B::Hips, {0.1f, -0.05f, 0}},
    {B::LeftLowerLeg, B::LeftUpperLeg, {0, -0.42f, 0}},
    {B::RightLowerLeg, B::RightUpperLeg, {0, -0.42f, 0}},
    {B::LeftFoot, B::LeftLowerLeg, {0, -0.42f, 0}},
    {B::RightFoot, B::RightLowerLeg, {0, -0.42f, 0}},
};

// Depth first: a child's whole subtree is searched before its next sibling, and the first match
// wins when names repeat. ROOT itself is not tested.
Transform* FindDeep(Transform& root, std::string_view name) {
    for (Transform* child : root.children()) {
        if (child->gameObject().name() == name) return child;
        if (Transform* found = FindDeep(*child, name)) return found;
    }
    return nullptr;
}

}  // namespace

const char* HumanBoneName(HumanBodyBones bone) {
    static constexpr const char* kNames[] = {"Hips",          "LeftUpperLeg", "RightUpperLeg", "LeftLowerLeg",
                                             "RightLowerLeg", "LeftFoot",     "RightFoot",     "Spine",
                                             "Chest",         "Neck",         "Head",          "LeftShoulder",
                                             "RightShoulder", "LeftUpperArm", "RightUpperArm", "LeftLowerArm",
                                             "RightLowerArm", "LeftHand",     "RightHand"};
    // This checks the number of names, not their order, which has to follow the enum because the
    // value is the index.
    static_assert(sizeof(kNames) / sizeof(kNames[0]) == kHumanBoneCount);
    const int i = static_cast<int>(bone);
    return i >= 0 && i < kHumanBoneCount ? kNames[i] : "";
}

HumanoidRig HumanoidRig::Build(Transform& root, float height) {
    // The negated comparison also catches NaN, which compares false with everything; isfinite
    // catches infinity.
    if (!(height > 0.0f) || !std::isfinite(height)) {
        Debug::LogError("HumanoidRig: height must be a positive number of metres (got " + std::to_string(height) +
                        "); building a 1.8 m rig");
        height = 1.8f;
    }
    HumanoidRig rig;
    rig.height_ = height;
    const float scale = height / 1.8f;
    for (const BoneLayout& l : kLayout) {
        // Parents come before their children in kLayout, so the parent's handle is already stored
        // here. A child listed earlier would hand Create a null parent.
        Transform* parent = l.parent == B::LastBone ? &root : rig.bone(l.parent);
        GameObject* go = GameObject::Create(HumanBoneName(l.bone), parent);
        go->transform().localPosition = l.offset * scale;
        const int i = static_cast<int>(l.bone);
        rig.bones_[i] = &go->transform();
        rig.restPosition_[i] = l.offset * scale;
        rig.restRotation_[i] = Quaternion::identity();
    }
    return rig;
}

// Whatever pose the bones hold now becomes rest, so bind before posing them; otherwise later poses
// are laid on top of that one.
HumanoidRig HumanoidRig::Bind(Transform& root) {
    HumanoidRig rig;
    for (int i = 0; i < kHumanBoneCount; ++i) {
        Transform* t = FindDeep(root, HumanBoneName(static_cast<HumanBodyBones>(i)));
        if (!t) continue;
        rig.bones_[i] = t;
        rig.restPosition_[i] = t->localPosition;
        rig.restRotation_[i] = t->localRotation;
    }
    if (Transform* hips = rig.bone(B::Hips)) {
        const float hipsHeight = root.InverseTransformPoint(hips->position()).y;
        // Reverses the layout's proportion of hips at 0.94 m in a 1.8 m body: hips at 0.47 give
        // 0.9. Missing hips, or hips at 0.01 or lower, leave the default 1.8.
        if (hipsHeight > 0.01f) rig.height_ = hipsHeight * 1.8f / 0.94f;
    }
    return rig;
}

// An index out of range gives null here, whereas restPosition and restRotation fall back to entry
// 0.
Transform* HumanoidRig::bone(HumanBodyBones b) const {
    const int i = static_cast<int>(b);
    return i >= 0 && i < kHumanBoneCount ? bones_[i].Get() : nullptr;
}

// Starts from rest and not from the current pose, so repeated calls do not accumulate.
void HumanoidRig::ApplyPose(const HumanPose& pose) const {
    const float scale = height_ / 1.8f;
    for (int i = 0; i < kHumanBoneCount; ++i) {
        Transform* t = bones_[i].Get();
        if (!t) continue;
        t->localRotation = (restRotation_[i] * pose.rotations[i]).normalized();
        // Only the hips are moved, which leaves the other bones' lengths alone. The offset is for
        // a 1.8 m body: 0.1 becomes 0.05 on a 0.9 m rig.
        if (i == static_cast<int>(B::Hips)) t->localPosition = restPosition_[i] + pose.hipsOffset * scale;
    }
}

}  // namespace engine
