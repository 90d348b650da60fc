/*
 * Computes humanoid poses from formulas and mixes them. ProceduralPose turns a playback time into
 * a Phase, picks a motion helper by name and lets it write bone rotations and a hips offset into a
 * fresh HumanPose; bones the helper skips keep their initial value. Blend and Additive then
 * combine finished poses, optionally limited to a bone mask. No state is kept between calls, so
 * the same inputs give the same pose.
 */
#include "engine/anim/human_pose.h"

#include <cmath>
#include <string>

#include "engine/math/mathf.h"

namespace engine {
namespace {

using B = HumanBodyBones;

// Rotations in the bone's own frame. For a bone that hangs (legs, arms) a positive swing moves it
// forward; for one that points up (spine, neck) a positive lean tips it forward. Outward takes a
// left limb further left and a right one further right.
Quaternion Swing(float forwardDegrees) { return Quaternion::Euler(-forwardDegrees, 0, 0); }
Quaternion Lean(float forwardDegrees) { return Quaternion::Euler(forwardDegrees, 0, 0); }
Quaternion Twist(float degrees) { return Quaternion::Euler(0, degrees, 0); }
// The sign flips with the side because one Z rotation moves both hanging arms the same way, while
// outward means opposite directions for left and right.
Quaternion Outward(bool left, float degrees) { return Quaternion::Euler(0, 0, left ? -degrees : degrees); }
// The swing is the right-hand factor, so it applies first and the result is then tipped sideways.
Quaternion SwingOut(bool left, float forwardDegrees, float outwardDegrees) {
    return Outward(left, outwardDegrees) * Swing(forwardDegrees);
}

struct Phase {
    float t;     // 0 to 1 within the current loop (or clamped, for one-shot motions)
    float s, c;  // sine and cosine of the cycle angle
};

Phase PhaseOf(float normalizedTime, bool loop) {
    // Looping keeps the fraction: 2.25 gives 0.25, and -0.25 gives 0.75 because floor rounds down.
    // One-shot motions hold their last pose once time passes 1.
    float t = loop ? normalizedTime - std::floor(normalizedTime) : Mathf::Clamp01(normalizedTime);
    // An infinite looped time becomes NaN in the subtraction above, so the check has to follow it;
    // otherwise NaN would spread into the rotations.
    if (!std::isfinite(t)) t = 0;
    const float angle = 2.0f * Mathf::PI * t;
    return {t, std::sin(angle), std::cos(angle)};
}

void Idle(HumanPose& p, const Phase& ph) {
    p[B::Spine] = Lean(1.5f * ph.s);
    p[B::LeftUpperArm] = Outward(true, 6);
    p[B::RightUpperArm] = Outward(false, 6);
    p[B::LeftLowerArm] = Swing(8);
    p[B::RightLowerArm] = Swing(8);
    p.hipsOffset = {0, 0.005f * ph.s, 0};
}

// One walk or run cycle. The legs swing in opposition and each arm moves against the leg on its
// own side. With the walk numbers, t = 0.25 puts the left leg 25 degrees forward and the right one
// 25 back, both knees bent 10.
void Stride(HumanPose& p, const Phase& ph, float legSwing, float kneeBase, float kneeLift, float armSwing, float elbow,
            float lean, float bob) {
    p[B::LeftUpperLeg] = Swing(legSwing * ph.s);
    p[B::RightUpperLeg] = Swing(-legSwing * ph.s);
    // The cosine is positive while the left leg travels forward, so the extra bend lifts only the
    // foot that is moving ahead. At t = 0 a walk bends the left knee 35 degrees and the right one
    // 10.
    p[B::LeftLowerLeg] = Swing(-(kneeBase + kneeLift * Mathf::Max(0.0f, ph.c)));
    p[B::RightLowerLeg] = Swing(-(kneeBase + kneeLift * Mathf::Max(0.0f, -ph.c)));
    p[B::LeftUpperArm] = SwingOut(true, -armSwing * ph.s, 5);
    p[B::RightUpperArm] = SwingOut(false, armSwing * ph.s, 5);
    p[B::LeftLowerArm] = Swing(elbow);
    p[B::RightLowerArm] = Swing(elbow);
    p[B::Spine] = Lean(lean);
    // The absolute value makes the hips dip twice per cycle, lowest as the legs pass each other
    // and back at full height at the widest stride.
    p.hipsOffset = {0, -bob * std::fabs(ph.c), 0};
}

void Crouch(HumanPose& p, const Phase& ph) {
    p[B::LeftUpperLeg] = Swing(70);
    p[B::RightUpperLeg] = Swing(70);
    p[B::LeftLowerLeg] = Swing(-110);
    p[B::RightLowerLeg] = Swing(-110);
    // 70 - 110 + 40 = 0, so the three joints cancel and the feet stay level with the hips.
    // Changing one angle means rebalancing the others.
    p[B::LeftFoot] = Swing(40);
    p[B::RightFoot] = Swing(40);
    p[B::Spine] = Lean(25 + ph.s);
    p[B::LeftUpperArm] = Swing(20);
    p[B::RightUpperArm] = Swing(20);
    p[B::LeftLowerArm] = Swing(30);
    p[B::RightLowerArm] = Swing(30);
    p.hipsOffset = {0, -0.3f, 0};
}

void Jump(HumanPose& p, const Phase& ph) {
    // Half a sine wave rather than ph.s, which would turn negative in the second half and bend the
    // joints the wrong way.
    const float k = std::sin(Mathf::PI * ph.t);  // tucked most at the top of the arc
    p[B::LeftUpperLeg] = Swing(40 * k);
    p[B::RightUpperLeg] = Swing(30 * k);
    p[B::LeftLowerLeg] = Swing(-70 * k);
    p[B::RightLowerLeg] = Swing(-60 * k);
    p[B::LeftUpperArm] = SwingOut(true, 60 * k, 20 * k);
    p[B::RightUpperArm] = SwingOut(false, 60 * k, 20 * k);
    p[B::LeftLowerArm] = Swing(20);
    p[B::RightLowerArm] = Swing(20);
}

void Roll(HumanPose& p, const Phase& ph) {
    // A full turn over the motion, so the start and end orientations match. The limbs hold their
    // tuck throughout.
    p[B::Hips] = Lean(360.0f * ph.t);
    p[B::LeftUpperLeg] = Swing(110);
    p[B::RightUpperLeg] = Swing(110);
    p[B::LeftLowerLeg] = Swing(-130);
    p[B::RightLowerLeg] = Swing(-130);
    p[B::Spine] = Lean(40);
    p[B::Head] = Lean(30);
    p[B::LeftUpperArm] = Swing(60);
    p[B::RightUpperArm] = Swing(60);
    p[B::LeftLowerArm] = Swing(90);
    p[B::RightLowerArm] = Swing(90);
    // Low enough to tuck, high enough that the curled-up head clears the street upside down.
    p.hipsOffset = {0, -0.25f * std::sin(Mathf::PI * ph.t), 0};
}

// RECOIL runs from 0 (steady) to 1, which kicks the right arm from 85 up to 97 degrees and leans
// the spine back by 3. The negative outward angle brings the left arm across the body.
void Aim(HumanPose& p, float recoil) {
    p[B::RightUpperArm] = Swing(85 + 12 * recoil);
    p[B::RightLowerArm] = Swing(5);
    p[B::LeftUpperArm] = SwingOut(true, 75, -20);
    p[B::LeftLowerArm] = Swing(35);
    p[B::Chest] = Twist(-10);
    p[B::Spine] = Lean(-3 * recoil);
}

void Punch(HumanPose& p, const Phase& ph) {
    const float k = std::sin(Mathf::PI * ph.t);  // fully out half way through
    p[B::RightUpperArm] = Swing(90 * k);
    // The elbow opens as the shoulder rises: bent 100 degrees with the arm down at k = 0, straight
    // with the arm level at k = 1.
    p[B::RightLowerArm] = Swing(100 * (1 - k));
    p[B::LeftUpperArm] = Swing(60);
    p[B::LeftLowerArm] = Swing(120);
    p[B::Chest] = Twist(-25 * k);
    p[B::Spine] = Lean(5);
}

// The arm and leg of one side rise together while the other side lowers. At s = 1 the left arm is
// at 180 and its leg at 80, against 140 and 20 on the right.
void Climb(HumanPose& p, const Phase& ph) {
    p[B::LeftUpperArm] = Swing(160 + 20 * ph.s);
    p[B::RightUpperArm] = Swing(160 - 20 * ph.s);
    p[B::LeftLowerArm] = Swing(30 + 30 * Mathf::Max(0.0f, ph.s));
    p[B::RightLowerArm] = Swing(30 + 30 * Mathf::Max(0.0f, -ph.s));
    p[B::LeftUpperLeg] = Swing(50 + 30 * ph.s);
    p[B::RightUpperLeg] = Swing(50 - 30 * ph.s);
    p[B::LeftLowerLeg] = Swing(-80);
    p[B::RightLowerLeg] = Swing(-80);
}

void Die(HumanPose& p, const Phase& ph) {
    // Eases from standing to lying. Played without looping, t stays at 1 afterwards and the body
    // remains down.
    const float k = Mathf::SmoothStep(0, 1, ph.t);
    p[B::Hips] = Lean(-80 * k);  // falls on its back
    p[B::LeftUpperArm] = Outward(true, 60 * k);
    p[B::RightUpperArm] = Outward(false, 60 * k);
    p[B::LeftUpperLeg] = Swing(10 * k);
    p[B::LeftLowerLeg] = Swing(-10 * k);
    p[B::Head] = Lean(20 * k);
    p.hipsOffset = {0, -0.75f * k, 0};
}

// Tilts an upright bone towards its right (+x) by DEGREES; negative tilts it left.
Quaternion TiltRight(float degrees) { return Quaternion::Euler(0, 0, -degrees); }

// A flinch away from a blow: out quickly, back more slowly. BACKWARD leans the body back (a blow
// from the front, negative for one from behind); RIGHT bends it to its right (a blow from the
// left, negative for one from the right).
void Flinch(HumanPose& p, const Phase& ph, float backward, float right) {
    // k peaks at t = 0.3 and falls over the remaining 0.7, so at t = 0.65 it is back to one half.
    const float k = ph.t < 0.3f ? Mathf::SmoothStep(0, 1, ph.t / 0.3f)
                                : 1 - Mathf::SmoothStep(0, 1, (ph.t - 0.3f) / 0.7f);
    // Spine and chest take 0.6 and 0.4 of the angle, adding up to the full lean: 22 backward is
    // 13.2 plus 8.8 at the peak.
    p[B::Spine] = Lean(-backward * 0.6f * k) * TiltRight(right * 0.6f * k);
    p[B::Chest] = Lean(-backward * 0.4f * k) * TiltRight(right * 0.4f * k) * Twist(right * 0.3f * k);
    p[B::Head] = Lean(-backward * 0.8f * k) * TiltRight(right * 0.5f * k);
    const float lift = 25 * k;
    // The arm on the struck side is thrown outwards: with RIGHT at 20 the left arm reaches 8 + 25
    // = 33 degrees. The fixed 8 does not scale with k, so the arms hang slightly away from the
    // body even at the start and end.
    p[B::LeftUpperArm] = SwingOut(true, lift * (backward > 0 ? 1.0f : 0.3f), 8 + (right > 0 ? lift : 0));
    p[B::RightUpperArm] = SwingOut(false, lift * (backward > 0 ? 1.0f : 0.3f), 8 + (right < 0 ? lift : 0));
    p[B::LeftLowerArm] = Swing(20 + 30 * k);
    p[B::RightLowerArm] = Swing(20 + 30 * k);
    p[B::LeftUpperLeg] = Swing(-backward * 0.15f * k);
    p[B::RightUpperLeg] = Swing(-backward * 0.15f * k);
    p.hipsOffset = {right * 0.002f * k, -0.03f * k, -backward * 0.003f * k};
}

// A null or empty mask means the whole body, not no bones.
bool InMask(const std::vector<int>* mask, int bone) {
    if (!mask || mask->empty()) return true;
    for (int b : *mask)
        if (b == bone) return true;
    return false;
}

}  // namespace

HumanPose HumanPose::Blend(const HumanPose& a, const HumanPose& b, float t, const std::vector<int>* mask) {
    t = Mathf::Clamp01(t);
    // Starting from A leaves bones outside the mask exactly as they were.
    HumanPose out = a;
    for (int i = 0; i < kHumanBoneCount; ++i)
        if (InMask(mask, i)) out.rotations[i] = Quaternion::Slerp(a.rotations[i], b.rotations[i], t);
    // The hips offset has no mask entry of its own and follows the Hips bone, so an upper-body
    // mask leaves the body's height alone.
    if (InMask(mask, static_cast<int>(HumanBodyBones::Hips)))
        out.hipsOffset = Vector3::Lerp(a.hipsOffset, b.hipsOffset, t);
    return out;
}

// Scales ADD by turning from no rotation towards it, so a 20 degree lean at weight 0.5 adds 10.
// The product is normalised to stop rounding errors from building up when layers are stacked.
HumanPose HumanPose::Additive(const HumanPose& base, const HumanPose& add, float weight, const std::vector<int>* mask) {
    weight = Mathf::Clamp01(weight);
    HumanPose out = base;
    for (int i = 0; i < kHumanBoneCount; ++i)
        if (InMask(mask, i))
            out.rotations[i] =
                (base.rotations[i] * Quaternion::Slerp(Quaternion::identity(), add.rotations[i], weight)).normalized();
    if (InMask(mask, static_cast<int>(HumanBodyBones::Hips))) out.hipsOffset += add.hipsOffset * weight;
    return out;
}

std::optional<HumanPose> ProceduralPose(std::string_view name, float normalizedTime, bool loop) {
    HumanPose p;
    const Phase ph = PhaseOf(normalizedTime, loop);
    // Names must match exactly, in lower case; an unknown one yields nullopt rather than a default
    // pose. For "shoot" the recoil is 1 at t = 0, 0.5 at 0.125 and gone from 0.25 on, leaving the
    // plain aim.
    if (name == "idle") Idle(p, ph);
    else if (name == "walk") Stride(p, ph, 25, 10, 25, 20, 15, 3, 0.02f);
    else if (name == "run") Stride(p, ph, 45, 20, 70, 40, 80, 12, 0.05f);
    else if (name == "crouch") Crouch(p, ph);
    else if (name == "jump") Jump(p, ph);
    else if (name == "roll") Roll(p, ph);
    else if (name == "aim") Aim(p, 0);
    else if (name == "shoot") Aim(p, Mathf::Max(0.0f, 1 - 4 * ph.t));
    else if (name == "punch") Punch(p, ph);
    else if (name == "climb") Climb(p, ph);
    else if (name == "die") Die(p, ph);
    else if (name == "hit_front") Flinch(p, ph, 22, 0);
    else if (name == "hit_back") Flinch(p, ph, -22, 0);
    else if (name == "hit_left") Flinch(p, ph, 0, 20);
    else if (name == "hit_right") Flinch(p, ph, 0, -20);
    else return std::nullopt;
    return p;
}

}  // namespace engine
