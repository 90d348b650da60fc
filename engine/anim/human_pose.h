#pragma once
// HumanPose: a humanoid body's pose as an offset from the rig's rest pose — one local rotation
// per bone (applied after the bone's rest rotation) and a hips offset in the character's frame.
// The identity pose is the rest pose. Poses blend bone by bone, so layers and transitions mix
// them; the procedural motions ("idle", "walk", "run", "crouch", "jump", "roll", "aim", "shoot",
// "punch", "climb", "die", and the flinches "hit_front", "hit_back", "hit_left", "hit_right", each
// away from a blow on that side) stand in for authored clips, keyed by the phase of the state playing.

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/anim/avatar_types.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {

struct HumanPose {
    std::array<Quaternion, kHumanBoneCount> rotations{};
    Vector3 hipsOffset;

    Quaternion& operator[](HumanBodyBones bone) { return rotations[static_cast<int>(bone)]; }
    const Quaternion& operator[](HumanBodyBones bone) const { return rotations[static_cast<int>(bone)]; }

    // Bone by bone from A to B by T (clamped to [0, 1]), only the bones in MASK when given.
    static HumanPose Blend(const HumanPose& a, const HumanPose& b, float t, const std::vector<int>* mask = nullptr);
    // BASE with ADD's offsets laid on top at WEIGHT.
    static HumanPose Additive(const HumanPose& base, const HumanPose& add, float weight,
                              const std::vector<int>* mask = nullptr);
};

// The pose of procedural motion NAME (lower case) at NORMALIZEDTIME; looping motions repeat
// every whole unit, the others hold their last pose past 1. Empty for a name it does not know.
std::optional<HumanPose> ProceduralPose(std::string_view name, float normalizedTime, bool loop);

}  // namespace engine
