/*
 * Builds the ragdoll's table of parts and tells which pairs of parts may touch. Build writes out
 * hips, chest and head by hand and makes the limbs with four small helpers, each called once per
 * side. A part is known by its row in the table: parent links, the constants below and the
 * collision test all use that index, so the order of the rows must stay in step with them.
 */
#include "platform/character/ragdoll_layout.h"

namespace platform::character {
namespace {

using B = engine::HumanBodyBones;
using engine::JointKind;
using engine::Quaternion;
using engine::Vector3;
using S = RagdollPartPlan::Shape;
using X = RagdollPartPlan::Extra;

// Rows of the list Build returns; moving a row there means changing these and the range in IsArm.
constexpr int kHips = 0, kChest = 1, kUpperArmL = 3, kUpperArmR = 4, kUpperLegL = 7, kUpperLegR = 8;

// A hanging limb's forward swing is a negative turn about its x axis; outward is about z.
Quaternion Forward(float degrees) { return Quaternion::Euler(-degrees, 0, 0); }
// Left is towards negative x: 35 degrees turns a left arm hanging along (0, -1, 0) to about
// (-0.57, -0.82, 0), away from the body.
Quaternion Outward(bool left, float degrees) { return Quaternion::Euler(0, 0, left ? -degrees : degrees); }

std::array<RagdollPartPlan, kRagdollPartCount> Build() {
    const Vector3 up{0, 1, 0}, down{0, -1, 0}, fwd{0, 0, 1}, side{1, 0, 0};
    const Quaternion none = Quaternion::identity();
    auto arm = [&](B upper, bool left) {
        // The centre lies half the length below the bone, so the arm's length starts at the
        // shoulder. The swing and twist limits count from the tilted cone, not from the hanging
        // arm.
        return RagdollPartPlan{upper,   kChest, S::Capsule, {0.05f, 0.28f, 0},    {0, -0.14f, 0}, 0.04f,
                               X::None, {},     {},         JointKind::ConeTwist, down,           fwd,
                               80,      55,     45,         Outward(left, 35)};
    };
    auto forearm = [&](B lower, int parent) {
        // Elbows bend forward only: a negative turn about x.
        return RagdollPartPlan{lower,
                               parent,
                               S::Capsule,
                               {0.042f, 0.26f, 0},
                               {0, -0.13f, 0},
                               0.035f,
                               X::Sphere,
                               {0.045f, 0, 0},
                               {0, -0.31f, 0},
                               JointKind::Hinge,
                               side,
                               down,
                               -135,
                               0,
                               0,
                               none};
    };
    auto thigh = [&](B upper) {
        return RagdollPartPlan{upper,   kHips, S::Capsule, {0.07f, 0.42f, 0},    {0, -0.21f, 0}, 0.11f,
                               X::None, {},    {},         JointKind::ConeTwist, down,           fwd,
                               55,      30,    20,         Forward(35)};
    };
    // The foot is placed from the shin's bone, not from the capsule's centre: its box spans -0.405
    // to -0.475 in y, overlapping the end of the shin's length at -0.42, and -0.06 to 0.18 in z,
    // so it reaches forward.
    auto shin = [&](B lower, int parent) {
        // Knees bend backward only: a positive turn about x.
        return RagdollPartPlan{lower,
                               parent,
                               S::Capsule,
                               {0.055f, 0.42f, 0},
                               {0, -0.21f, 0},
                               0.07f,
                               X::Box,
                               {0.1f, 0.07f, 0.24f},
                               {0, -0.44f, 0.06f},
                               JointKind::Hinge,
                               side,
                               down,
                               0,
                               125,
                               0,
                               none};
    };
    // Each parent stands before its children, so a walk from front to back meets the parent first.
    return {{
        {B::Hips,
         -1,
         S::Box,
         {0.26f, 0.34f, 0.2f},
         {0, 0.09f, 0},
         0.15f,
         X::None,
         {},
         {},
         JointKind::ConeTwist,
         up,
         fwd,
         0,
         0,
         0,
         none},
        {B::Chest,
         kHips,
         S::Box,
         {0.34f, 0.26f, 0.2f},
         {0, 0.11f, 0},
         0.22f,
         X::None,
         {},
         {},
         JointKind::ConeTwist,
         up,
         fwd,
         35,
         25,
         25,
         none},
        {B::Neck,
         kChest,
         S::Sphere,
         {0.11f, 0, 0},
         {0, 0.2f, 0.01f},
         0.08f,
         X::None,
         {},
         {},
         JointKind::ConeTwist,
         up,
         fwd,
         40,
         30,
         45,
         none},
        arm(B::LeftUpperArm, true),
        arm(B::RightUpperArm, false),
        forearm(B::LeftLowerArm, kUpperArmL),
        forearm(B::RightLowerArm, kUpperArmR),
        thigh(B::LeftUpperLeg),
        thigh(B::RightUpperLeg),
        shin(B::LeftLowerLeg, kUpperLegL),
        shin(B::RightLowerLeg, kUpperLegR),
    }};
}

bool IsArm(int i) { return i >= 3 && i <= 6; }
// Head (2) and shins (9, 10) are left out, so arms still meet those.
bool IsTorsoOrThigh(int i) { return i == kHips || i == kChest || i == kUpperLegL || i == kUpperLegR; }

}  // namespace

// The table is built during the first call, once even if several threads call together, and the
// reference stays good afterwards.
const std::array<RagdollPartPlan, kRagdollPartCount>& RagdollLayout() {
    static const std::array<RagdollPartPlan, kRagdollPartCount> layout = Build();
    return layout;
}

// The order of the arguments does not matter. Forearm 5 passes thigh 7, but meets forearm 6 and
// shin 9.
bool RagdollPartsCollide(int i, int j) {
    if (i == j) return false;
    return !((IsArm(i) && IsTorsoOrThigh(j)) || (IsArm(j) && IsTorsoOrThigh(i)));
}

}  // namespace platform::character
