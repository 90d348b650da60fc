#pragma once
// RagdollLayout: how a humanoid body is cut into the rigid parts of its ragdoll, and how each part
// hangs from the one above it. Eleven parts: hips (with the spine), chest (with the shoulders),
// head (with the neck), upper and lower arms (hands with the forearm), upper and lower legs (feet
// with the shin). Each part follows one bone; sizes are for a 1.8 m body and scale with the rig.
//
// Joints: elbows and knees are hinges that bend only the way they bend; hips, shoulders, chest
// and neck are cones. A cone is symmetric about its rest axis, so shoulders and hips rest tilted
// (arms a little out, legs a little forward) to give them more room one way than the other.

#include <array>

#include "engine/anim/avatar_types.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/joint.h"

namespace platform::character {

struct RagdollPartPlan {
    engine::HumanBodyBones bone;
    int parent;  // index of the part it hangs from; -1 for the hips
    enum class Shape { Box, Sphere, Capsule } shape;
    engine::Vector3 size;    // box size; x is the radius of spheres and capsules, y a capsule's length
    engine::Vector3 center;  // the part's centre from its bone, in the bone's frame
    float massShare;         // of the whole body
    // An extra collider on a child object (a hand, a foot): a box or sphere, none when size is 0.
    enum class Extra { None, Box, Sphere } extra;
    engine::Vector3 extraSize;
    engine::Vector3 extraCenter;  // from the bone, in the bone's frame
    engine::JointKind joint;
    engine::Vector3 axis;           // hinge axis or cone axis, bone frame
    engine::Vector3 secondaryAxis;  // bone frame
    float limitA, limitB, limitC;   // hinge: low, high, unused; cone: swing 1, swing 2, twist (degrees)
    engine::Quaternion restTilt;    // where the cone is centred, relative to the rig's rest pose
};

inline constexpr int kRagdollPartCount = 11;

const std::array<RagdollPartPlan, kRagdollPartCount>& RagdollLayout();

// Whether parts I and J may touch. Arms hang against the torso and beside the thighs: meeting them
// they would tremble pressed between body and street, so they pass them.
bool RagdollPartsCollide(int i, int j);

}  // namespace platform::character
